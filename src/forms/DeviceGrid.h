// SPDX-License-Identifier: MIT
#pragma once

namespace forms {

// A run of device pixels along one axis: [Begin, End).
struct DeviceSpan
{
    long long Begin = 0;
    long long End = 0;
};

// Where logical pixels fall on device pixels, at a device pixel ratio that need not be whole.
// One mapping serves the pointer and the picture: device pixel d belongs to logical pixel
// floor(d / ratio), so logical pixel p owns the tile of every d with floor(d / ratio) = p, and
// everything is drawn from those tiles:
// - A 3 x 3 mark is a square of round(3 x ratio) device pixels with its point's tile in the
//   middle; where the leftover is odd, the extra device pixel goes right of or below it.
// - A line runs from the centre device pixel of its start's tile (the first of two middle
//   ones) to that of its end's: the start pixel is drawn, the end pixel is not. It steps one
//   device pixel at a time along its longer axis, rounding the other coordinate, and covers
//   round(ratio) device pixels across at every step, so its stroke is even.
// - At a whole ratio the picture is the one-to-one picture instead, each pixel a tile.
// Ratios below 1, or not numbers, count as 1. Coordinates may lie anywhere in 32-bit range.
class DeviceGrid
{
public:
    explicit DeviceGrid(double Ratio);

    double Ratio() const { return ratio_; }
    bool Whole() const { return whole_ != 0; }
    // The first device pixel of the logical pixel.
    long long Edge(long long Pixel) const { return whole_ ? Pixel * whole_ : EdgeBetween(Pixel); }
    DeviceSpan Tile(long long Pixel) const { return {Edge(Pixel), Edge(Pixel + 1)}; }
    long long Centre(long long Pixel) const
    {
        const DeviceSpan tile = Tile(Pixel);
        return tile.Begin + (tile.End - tile.Begin - 1) / 2;
    }
    // Across the stroke through that device pixel.
    DeviceSpan Stroke(long long Device) const
    {
        const long long begin = Device - (thickness_ - 1) / 2;
        return {begin, begin + thickness_};
    }
    // Row or column Offset (-1, 0 or 1) of the mark on Pixel: its tile, or what is left of
    // the square on that side of it.
    DeviceSpan MarkPart(long long Pixel, int Offset) const;

private:
    long long EdgeBetween(long long Pixel) const;

    double ratio_;
    int whole_; // the ratio where it is whole, else 0
    int thickness_;
    int markSide_;
};

} // namespace forms
