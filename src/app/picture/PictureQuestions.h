#pragma once
// The questions the picture commands put to the user: a Yes / No / Cancel
// box and the folder chooser. The receiver shows the toolkit's dialogs; a
// test installs answers of its own so that no box ever waits on a display.

#include <string>

class wxWindow;

enum class Answer { Yes, No, Cancel };

class IPictureQuestions {
 public:
  virtual ~IPictureQuestions() = default;
  // `text` in a box captioned `caption` with the buttons Yes, No and Cancel.
  virtual Answer Ask(const std::string& text, const std::string& caption) = 0;
  // A folder chosen in the folder chooser showing `message`; empty when
  // cancelled.
  virtual std::string ChooseFolder(const std::string& message) = 0;
};

// The questions as dialogs over the main frame.
class DialogQuestions : public IPictureQuestions {
 public:
  Answer Ask(const std::string& text, const std::string& caption) override;
  std::string ChooseFolder(const std::string& message) override;
};

// Where the picture commands' questions go: the dialogs, unless a test
// installed its own (null puts the dialogs back).
IPictureQuestions& PictureQuestions();
void SetPictureQuestions(IPictureQuestions* questions);
