// A fresh headless machine for every toolkit test, and small screen readers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/headless/headless.h"

namespace toolkit_test {

class Machine : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }

  // Characters of row from col on, count cells.
  static std::string chars(int row, int col, int count) { return headless::row_text(row).substr(col - 1, count); }
  static uint8_t ch(int row, int col) { return headless::cell(row, col).ch; }
  static uint8_t attr(int row, int col) { return headless::cell(row, col).attr; }

  // Every cell of the screen, characters and attributes.
  static std::string cells() {
    std::string all;
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        headless::Cell c = headless::cell(row, col);
        all.push_back(static_cast<char>(c.ch));
        all.push_back(static_cast<char>(c.attr));
      }
    return all;
  }

  // Fills the whole screen with one character in one attribute.
  static void fill_screen(uint8_t character, uint8_t attribute) {
    uint8_t* video = pc::video_memory();
    for (int i = 0; i < pc::kCells; ++i) {
      video[i * 2] = character;
      video[i * 2 + 1] = attribute;
    }
  }

  // Puts a distinct character and attribute into every cell.
  static void pattern_screen() {
    uint8_t* video = pc::video_memory();
    for (int i = 0; i < pc::kCells; ++i) {
      video[i * 2] = static_cast<uint8_t>(i * 7 + 1);
      video[i * 2 + 1] = static_cast<uint8_t>(i * 13 + 5);
    }
  }
};

}  // namespace toolkit_test
