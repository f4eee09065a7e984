#include <hamlib/rig.h>

#include <algorithm>
#include <tuple>

#include "radio/hamlib/HamlibError.h"
#include "radio/hamlib/HamlibRig.h"

namespace {

int Collect(const rig_caps* caps, rig_ptr_t data) {
  auto& models = *static_cast<std::vector<RigModelInfo>*>(data);
  models.push_back({static_cast<int>(caps->rig_model), caps->mfg_name ? caps->mfg_name : "",
                    caps->model_name ? caps->model_name : ""});
  return 1;  // go on
}

}  // namespace

std::vector<RigModelInfo> ListRigModels() {
  SilenceHamlib();
  rig_load_all_backends();
  std::vector<RigModelInfo> models;
  rig_list_foreach(Collect, &models);
  std::sort(models.begin(), models.end(), [](const RigModelInfo& a, const RigModelInfo& b) {
    return std::tie(a.manufacturer, a.name, a.model) < std::tie(b.manufacturer, b.name, b.model);
  });
  return models;
}
