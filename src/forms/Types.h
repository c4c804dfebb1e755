// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

// The small vocabulary the form classes share: objects, colours and event shapes.
namespace forms {

using TObject = QObject;
using TComponent = QObject;

// A colour with red in the low byte, green in the next and blue in the third.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;

// The mouse button a mouse event is about.
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and buttons held during a mouse event. No handler here tells them apart, so
// none are gathered: the set is always empty, and is there for the event's shape.
struct TShiftState
{
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

} // namespace forms
