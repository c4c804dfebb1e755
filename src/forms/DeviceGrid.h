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
// that need not be whole. Each axis is mapped alone. At a whole ratio every logical pixel is
// that many device pixels a side and everything below is exact; at other ratios:
// - Logical pixels tile the device pixels: pixel p covers [Edge(p), Edge(p + 1)), one or two
//   device pixels wide at 1.5, and always the device pixel under its own centre.
// - A stroke one logical pixel wide is round(ratio) device pixels across everywhere, centred
//   on the pixel's centre, so a line walked pixel by pixel stays one even stroke.
// - A 3 x 3 mark is round(3 x ratio) device pixels a side wherever it lies, centred on its pixel's
//   centre within one device pixel; its three rows and columns share that side between them.
// Coordinates may lie anywhere in 32-bit range.
class DeviceGrid
{
public:
    explicit DeviceGrid(double Ratio);

    double Ratio() const { return ratio_; }
    long long Edge(long long Pixel) const
    {
        return whole_ != 0 ? Pixel * whole_ : NearestEdge(static_cast<double>(Pixel) * ratio_);
    }

    // The logical pixel's own tile.
    DeviceSpan Tile(long long Pixel) const
    {
        if (whole_ != 0)
            return {Pixel * whole_, (Pixel + 1) * whole_};
        return {Edge(Pixel), Edge(Pixel + 1)};
    }
    // Across a stroke through the pixel.
    DeviceSpan Across(long long Pixel) const
    {
        return whole_ != 0 ? Tile(Pixel) : AcrossBetween(Pixel);
    }
    // Row or column Offset (-1, 0 or 1) of the mark centred on Centre.
    DeviceSpan MarkPart(long long Centre, int Offset) const
    {
        return whole_ != 0 ? Tile(Centre + Offset) : MarkPartBetween(Centre, Offset);
    }

private:
    // The device edge nearest to Position, halves up.
    static long long NearestEdge(double Position);
    DeviceSpan AcrossBetween(long long Pixel) const;
    DeviceSpan MarkPartBetween(long long Centre, int Offset) const;

    double ratio_;
    int whole_; // the ratio where it is a whole number, else 0: every span is then exact
    int thickness_;
    int markSide_;
};

} // namespace forms
