#pragma once
// A drawing surface that draws nothing: for receptions nobody watches.

#include "common/Drawing.h"

class NullDrawSurface : public IDrawSurface {
 public:
  void ClientSize(int& width, int& height) const override {
    width = width_;
    height = height_;
  }
  void SetClientSize(int width, int height) override {
    width_ = width;
    height_ = height;
  }
  void SetPen(Rgb, int) override {}
  void DefaultPenAndBrush() override {}
  void Rectangle(int, int, int, int) override {}
  void Line(int, int, int, int) override {}
  void Text(const std::string&, int, int) override {}
  void ScaledImage(const uint8_t*, int, int, int, int, int, int, int, int) override {}

 private:
  int width_ = 0, height_ = 0;
};
