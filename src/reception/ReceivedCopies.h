#pragma once
// What the settings ask for beside the received bitmap: the picture
// straightened before it is saved, and a PNG copy with what is known about
// it. One piece of code for corvo and corvo-decode.

#include <ctime>
#include <string>
#include <vector>

#include "fax/FaxImage.h"
#include "picture/PngWrite.h"

// Takes out the slant the picture shows with confidence; leaves it as
// received otherwise. True when it was straightened.
bool StraightenReceived(FaxImage& image);

// The PNG beside a received bitmap: its name with the extension replaced.
std::string PngNameFor(const std::string& bitmapPath);

// The text chunks of a received picture: the station (left out when
// empty), the time it was saved and the reception mode.
std::vector<picture::PngText> ReceivedPngTexts(const std::string& station, const std::tm& saved,
                                               const std::string& mode);

// The same rows the bitmap holds (rows 1 ... pixy - 2 of the image, missing
// rows black), as an 8-bit grey PNG. False with `message` on failure.
bool WriteReceivedPng(const std::string& path, const FaxImage& image, unsigned long pixy,
                      const std::vector<picture::PngText>& texts, std::string& message);
