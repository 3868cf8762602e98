// The routine library: screen copies, keyboard toggles, the result-window scroll, help, the
// plot view and the file-name field.
#pragma once

#include <array>

#include "core/context.hpp"

namespace qv::core {

enum class Buffer { Overlay, Frame };

void SaveScreen(Context& ctx, Buffer buffer);
void RestoreScreen(Context& ctx, Buffer buffer);
std::array<int, 4> ReadKeyToggles(Context& ctx);
void SetKeyToggles(Context& ctx, const std::array<int, 4>& toggles);
// Moves the window of rows top..bottom, columns left..right up by `lines`.
void ScrollWindow(Context& ctx, int top = 2, int left = 2, int right = 79, int bottom = 19,
                  int lines = 1);
// The help screen with the suite's pages: any key but Esc turns the page (round again after the
// last), Esc returns.
void ShowHelp(Context& ctx, bool colour);
// The graphics plot of the job; returns when the user leaves it. It may change the plot
// settings of the job.
void PlotView(Context& ctx);
// The file-name field: at most `length` characters; "Q" (or Esc) abandons the command.
Answer FieldInput(Context& ctx, int length = 8);

// The lock-state request of every main-loop pass: Caps Lock and Num Lock on.
inline constexpr std::array<int, 4> kLockRequest{0, 1, 1, 0};

}  // namespace qv::core
