#include "SimulatedReceiver.h"

#include <unistd.h>

#include <chrono>

SimulatedReceiver::SimulatedReceiver(radiosim::Family family, unsigned level) {
  if (::pipe(control_) != 0 || ::pipe(stop_) != 0) {
    trouble_ = "no pipes";
    return;
  }
  if (!line_.Open(trouble_)) return;
  receiver_.emplace(family, level, [this](const std::string& entry) { Note(entry); });
  loop_.emplace(line_, *receiver_, radiosim::LoopInputs{control_[0], stop_[0]},
                [this](const std::string& notice) { Note("notice: " + notice); });
  thread_ = std::thread([this] { loop_->Run(); });
}

SimulatedReceiver::~SimulatedReceiver() {
  Stop();
  for (int fd : {control_[0], control_[1], stop_[0], stop_[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

void SimulatedReceiver::Note(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  log_.push_back(line);
  grown_.notify_all();
}

std::vector<std::string> SimulatedReceiver::LogOnce(std::size_t lines) {
  std::unique_lock<std::mutex> lock(mutex_);
  grown_.wait_for(lock, std::chrono::seconds(5), [&] { return log_.size() >= lines; });
  return log_;
}

void SimulatedReceiver::Instruct(const std::string& line) {
  const std::string text = line + "\n";
  if (::write(control_[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    Note("instruction not delivered: " + line);
  }
}

bool SimulatedReceiver::LevelBecomes(unsigned level) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (receiver_ && receiver_->Level() != level) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return receiver_.has_value();
}

std::vector<std::string> SimulatedReceiver::Stop() {
  if (thread_.joinable()) {
    if (::write(stop_[1], "x", 1) != 1) Note("stop not delivered");
    thread_.join();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  return log_;
}

void SimulatedReceiver::HangUp() {
  Stop();
  line_.Close();
}
