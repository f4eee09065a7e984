// The serial devices offered in "Configure Radio", found in a fixture /dev.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/TempFolder.h"
#include "radio/SerialDevices.h"

TEST(SerialDevices, ByIdNamesFirstThenUsbAndModemDevicesInNumericOrder) {
  TempFolder dev;
  std::filesystem::create_directories(dev.path() / "serial" / "by-id");
  for (const char* name : {"serial/by-id/usb-FTDI_FT232R-if00-port0", "ttyUSB10", "ttyUSB2",
                           "ttyACM0", "tty0", "console"}) {
    std::ofstream(dev / name) << "";
  }
  // Plain files stand in for ports without a UART: they are not offered.
  std::ofstream(dev / "ttyS0") << "";
  const std::string root = dev.path().string();
  EXPECT_EQ(ListSerialDevices(root),
            (std::vector<std::string>{root + "/serial/by-id/usb-FTDI_FT232R-if00-port0",
                                      root + "/ttyUSB2", root + "/ttyUSB10",
                                      root + "/ttyACM0"}));
}

TEST(SerialDevices, AMissingFolderGivesAnEmptyList) {
  EXPECT_TRUE(ListSerialDevices("/nonexistent-dev-folder").empty());
}
