// SPDX-License-Identifier: MIT
#pragma once

namespace forms {

// A run of device pixels along one axis: [Begin, End).
struct DeviceSpan
{
    long long Begin = 0;
    long long End = 0;
};

// Where a canvas's logical pixels fall on the screen's device pixels, at a device pixel ratio
// that need not be whole. Each axis is mapped alone, by the rule the pointer follows: device
// pixel d belongs to logical pixel floor(d / ratio), so a logical pixel's tile is one or two
// device pixels wide at 1.5 and holds whatever device pixel the pointer named it from. At a
// whole ratio every tile is that many device pixels a side and everything below is exact.
// - A stroke is round(ratio) device pixels across, at least 1.
// - A 3 x 3 mark is round(3 x ratio) device pixels a side wherever it lies, centred on its
//   pixel's tile within one device pixel; its three rows and columns share that side.
// Coordinates may lie anywhere in 32-bit range.
class DeviceGrid
{
public:
    explicit DeviceGrid(double Ratio);

    double Ratio() const { return ratio_; }
    bool Whole() const { return whole_ != 0; }
    // The first device pixel of the logical pixel.
    long long Edge(long long Pixel) const
    {
        return whole_ != 0 ? Pixel * whole_ : EdgeBetween(Pixel);
    }
    // The logical pixel's own device pixels.
    DeviceSpan Tile(long long Pixel) const { return {Edge(Pixel), Edge(Pixel + 1)}; }
    // The device pixel in the middle of the tile, the first of the two middle ones.
    long long Centre(long long Pixel) const
    {
        const DeviceSpan tile = Tile(Pixel);
        return tile.Begin + (tile.End - tile.Begin - 1) / 2;
    }
    // Across a stroke through that device pixel.
    DeviceSpan Stroke(long long Device) const
    {
        const long long begin = Device - (thickness_ - 1) / 2;
        return {begin, begin + thickness_};
    }
    // Row or column Offset (-1, 0 or 1) of the mark centred on Centre.
    DeviceSpan MarkPart(long long Centre, int Offset) const
    {
        return whole_ != 0 ? Tile(Centre + Offset) : MarkPartBetween(Centre, Offset);
    }

private:
    long long EdgeBetween(long long Pixel) const;
    DeviceSpan MarkPartBetween(long long Centre, int Offset) const;

    double ratio_;
    int whole_; // the ratio where it is a whole number, else 0: every span is then exact
    int thickness_;
    int markSide_;
};

} // namespace forms
