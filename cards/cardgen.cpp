// cardgen: draws the Kestovar card pictures and writes them as BMP files.
//
//   cardgen <output-dir>
//
// Writes the 52 faces (<suit><rank>.bmp, suit c/s/d/h, rank 01..13), the card
// back (back.bmp), each 71 x 96 pixels with 8 bits a pixel and a 256-colour
// palette, and the program icon (icon.bmp, an ace of spades, 32 x 32 pixels,
// 4 bits a pixel with a 16-colour palette).
//
// All artwork is drawn here from simple geometry and a small hand-made pixel
// font. The output is deterministic: the drawing uses only integer arithmetic
// and floating-point operations that IEEE 754 defines exactly (+ - * / sqrt,
// floor, ceil, abs; no library sin/cos/pow), so every run and every build
// writes the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Colours and the canvas
// ---------------------------------------------------------------------------

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr Rgb tableGreen{0, 128, 0};
constexpr Rgb red{212, 16, 26};
constexpr Rgb darkRed{150, 8, 18};
constexpr Rgb gold{240, 188, 36};
constexpr Rgb darkGold{176, 120, 16};
constexpr Rgb blue{36, 72, 176};
constexpr Rgb darkBlue{20, 36, 110};
constexpr Rgb skin{252, 214, 176};
constexpr Rgb brown{128, 70, 28};
constexpr Rgb steel{176, 186, 198};
constexpr Rgb leaf{40, 140, 56};
constexpr Rgb backRed{196, 20, 30};
constexpr Rgb backDark{150, 10, 20};

// a + (b - a) * num / den, rounded.
Rgb mix(Rgb a, Rgb b, int num, int den)
{
    auto m = [&](int x, int y) {
        const int v = x * den + (y - x) * num;
        return (v + den / 2) / den;
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

constexpr int cardWidth = 71;
constexpr int cardHeight = 96;

class Canvas {
public:
    Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Rgb& at(int x, int y) { return px_[static_cast<std::size_t>(y * w_ + x)]; }
    const Rgb& at(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

private:
    int w_, h_;
    std::vector<Rgb> px_;
};

struct Box {
    int x0, y0, x1, y1;  // pixels x0..x1-1, y0..y1-1
};

constexpr Box everywhere{-(1 << 20), -(1 << 20), 1 << 20, 1 << 20};

// A shape is a region of the plane, in pixel coordinates: pixel (x, y)
// covers [x, x+1) x [y, y+1). It carries the box of pixels that can hold it,
// so that painting it visits only those.
struct Shape {
    std::function<bool(double, double)> inside;
    Box box = everywhere;

    Shape() = default;
    template <typename F>
    Shape(F f, Box b = everywhere) : inside(std::move(f)), box(b)
    {
    }
    bool operator()(double x, double y) const { return inside(x, y); }
};

Box boxAround(double x0, double y0, double x1, double y1)
{
    return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
            static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
}

constexpr int samplesPerSide = 4;  // 4 x 4 samples a pixel

// Paints `shape` in `colour`, blending the edge pixels by their coverage.
void fill(Canvas& c, const Shape& shape, Rgb colour, Box clip = everywhere)
{
    const int x0 = std::max({0, clip.x0, shape.box.x0}), y0 = std::max({0, clip.y0, shape.box.y0});
    const int x1 = std::min({c.width(), clip.x1, shape.box.x1}), y1 = std::min({c.height(), clip.y1, shape.box.y1});
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int n = 0;
            for (int j = 0; j < samplesPerSide; ++j) {
                for (int i = 0; i < samplesPerSide; ++i) {
                    const double sx = x + (i + 0.5) / samplesPerSide;
                    const double sy = y + (j + 0.5) / samplesPerSide;
                    if (shape(sx, sy))
                        ++n;
                }
            }
            if (n > 0)
                c.at(x, y) = mix(c.at(x, y), colour, n, samplesPerSide * samplesPerSide);
        }
    }
}

// ---------------------------------------------------------------------------
// Shape building blocks
// ---------------------------------------------------------------------------

Shape circle(double cx, double cy, double r)
{
    return {[=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
            boxAround(cx - r, cy - r, cx + r, cy + r)};
}

Shape ellipse(double cx, double cy, double rx, double ry)
{
    return {[=](double x, double y) {
                const double u = (x - cx) / rx, v = (y - cy) / ry;
                return u * u + v * v <= 1.0;
            },
            boxAround(cx - rx, cy - ry, cx + rx, cy + ry)};
}

Shape rect(double x0, double y0, double x1, double y1)
{
    return {[=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, boxAround(x0, y0, x1, y1)};
}

struct Pt {
    double x, y;
};

// Any simple polygon (even-odd rule).
Shape polygon(std::vector<Pt> p)
{
    double x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (const Pt& q : p) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    const Box box = boxAround(x0, y0, x1, y1);
    return {[p = std::move(p)](double x, double y) {
                bool in = false;
                for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                    if ((p[i].y > y) != (p[j].y > y)) {
                        const double xc = p[j].x + (y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y);
                        if (x < xc)
                            in = !in;
                    }
                }
                return in;
            },
            box};
}

// A straight stroke of the given width between two points.
Shape line(Pt a, Pt b, double width)
{
    return {[=](double x, double y) {
                const double dx = b.x - a.x, dy = b.y - a.y;
                const double len2 = dx * dx + dy * dy;
                double t = ((x - a.x) * dx + (y - a.y) * dy) / len2;
                t = std::clamp(t, 0.0, 1.0);
                const double px = a.x + t * dx - x, py = a.y + t * dy - y;
                return px * px + py * py <= width * width / 4;
            },
            boxAround(std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::max(a.x, b.x) + width,
                      std::max(a.y, b.y) + width)};
}

Shape subtract(Shape a, Shape b)
{
    return {[=](double x, double y) { return a(x, y) && !b(x, y); }, a.box};
}

// The shape shrunk by d pixels (a cheap erosion with eight probes).
Shape shrink(Shape s, double d)
{
    const double e = d * 0.7071;
    return {[=](double x, double y) {
                return s(x, y) && s(x + d, y) && s(x - d, y) && s(x, y + d) && s(x, y - d) && s(x + e, y + e)
                       && s(x - e, y + e) && s(x + e, y - e) && s(x - e, y - e);
            },
            s.box};
}

// The band of width d just inside the edge of the shape.
Shape rim(Shape s, double d) { return subtract(s, shrink(s, d)); }

// Paints a shape with an outline of width `lw` in `edge`.
void fillOutlined(Canvas& c, const Shape& s, Rgb inner, Rgb edge = black, double lw = 1.0, Box clip = everywhere)
{
    fill(c, s, edge, clip);
    fill(c, shrink(s, lw), inner, clip);
}

// ---------------------------------------------------------------------------
// Suit shapes, in unit coordinates: u to the right, v downwards, both in
// [-1, 1]. They are placed on the card with `place`.
// ---------------------------------------------------------------------------

enum class Suit { Clubs, Spades, Diamonds, Hearts };

using Unit = std::function<bool(double, double)>;

// The point where a line from the outside point p touches the circle (c, r),
// on the side given by `sign`.
Pt tangentPoint(Pt p, Pt c, double r, double sign)
{
    const double wx = p.x - c.x, wy = p.y - c.y;
    const double d2 = wx * wx + wy * wy;
    const double k = r * r / d2;
    const double h = r * std::sqrt(d2 - r * r) / d2;
    return {c.x + k * wx + sign * h * -wy, c.y + k * wy + sign * h * wx};
}

bool inConvex(const std::vector<Pt>& p, double x, double y)
{
    // Points listed in one turning direction; inside if on the same side of
    // every edge.
    bool pos = false, neg = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % p.size()];
        const double cr = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (cr > 0)
            pos = true;
        if (cr < 0)
            neg = true;
    }
    return !(pos && neg);
}

Unit heartUnit()
{
    const double r = 0.52;
    const Pt cl{-0.48, -0.40}, cr{0.48, -0.40}, tip{0.0, 0.98};
    const Pt tl = tangentPoint(tip, cl, r, 1.0);
    const Pt tr = tangentPoint(tip, cr, r, -1.0);
    const std::vector<Pt> body{tl, cl, cr, tr, tip};
    return [=](double u, double v) {
        const double ul = u - cl.x, vl = v - cl.y, ur = u - cr.x, vr = v - cr.y;
        return ul * ul + vl * vl <= r * r || ur * ur + vr * vr <= r * r || inConvex(body, u, v);
    };
}

// The flared stem of spades and clubs: from v = top down to v = 1.
bool stem(double u, double v, double top, double neck, double foot)
{
    if (v < top || v > 1.0)
        return false;
    const double t = (v - top) / (1.0 - top);
    return std::abs(u) <= neck + (foot - neck) * t * t;
}

// The body of a spade: the heart turned over, tip up at v = -1, its lobes
// down to v = 0.42.
Unit spadeBodyUnit()
{
    const Unit heart = heartUnit();
    const double k = 1.42 / 1.9, c = 0.98 * k - 1.0;
    return [=](double u, double v) { return heart(u / 0.92, -(v - c) / k); };
}

Unit spadeUnit()
{
    const Unit body = spadeBodyUnit();
    return [=](double u, double v) { return body(u, v) || stem(u, v, 0.05, 0.07, 0.40); };
}

Unit clubUnit()
{
    const double r = 0.41;
    const std::array<Pt, 3> lobes{Pt{0.0, -0.53}, Pt{-0.52, 0.07}, Pt{0.52, 0.07}};
    const std::vector<Pt> mid{lobes[0], lobes[2], lobes[1]};
    return [=](double u, double v) {
        for (const Pt& p : lobes)
            if ((u - p.x) * (u - p.x) + (v - p.y) * (v - p.y) <= r * r)
                return true;
        return inConvex(mid, u, v) || stem(u, v, 0.05, 0.07, 0.38);
    };
}

Unit diamondUnit()
{
    return [](double u, double v) {
        // Slightly hollow sides, as on printed cards.
        const double a = std::abs(u) / 0.80, b = std::abs(v);
        return a + b <= 1.0 - 0.35 * a * b;
    };
}

Unit suitUnit(Suit s)
{
    switch (s) {
    case Suit::Clubs: return clubUnit();
    case Suit::Spades: return spadeUnit();
    case Suit::Diamonds: return diamondUnit();
    case Suit::Hearts: return heartUnit();
    }
    return heartUnit();
}

bool isRed(Suit s) { return s == Suit::Diamonds || s == Suit::Hearts; }
Rgb suitColour(Suit s) { return isRed(s) ? red : black; }

// Places a unit shape with its centre at (cx, cy), half-width sx and
// half-height sy; `turned` rotates it by 180 degrees.
Shape place(const Unit& unit, double cx, double cy, double sx, double sy, bool turned = false)
{
    return {[=](double x, double y) {
                double u = (x - cx) / sx, v = (y - cy) / sy;
                if (turned) {
                    u = -u;
                    v = -v;
                }
                return unit(u, v);
            },
            boxAround(cx - sx, cy - sy, cx + sx, cy + sy)};
}

// ---------------------------------------------------------------------------
// The pixel font of the corner indices
// ---------------------------------------------------------------------------

using Glyph = std::vector<std::string>;

const std::map<int, Glyph>& rankGlyphs()
{
    static const std::map<int, Glyph> glyphs{
        {1, {"..##..", ".####.", ".#..#.", "##..##", "######", "##..##", "##..##"}},
        {2, {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "######"}},
        {3, {".####.", "##..##", "....##", "..###.", "....##", "##..##", ".####."}},
        {4, {"...##.", "..###.", ".#.##.", "#..##.", "######", "...##.", "...##."}},
        {5, {"######", "##....", "#####.", "....##", "....##", "##..##", ".####."}},
        {6, {"..###.", ".##...", "##....", "#####.", "##..##", "##..##", ".####."}},
        {7, {"######", "....##", "...##.", "...##.", "..##..", "..##..", "..##.."}},
        {8, {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", ".####."}},
        {9, {".####.", "##..##", "##..##", ".#####", "....##", "...##.", ".###.."}},
        {10, {".##..###.", "###.##.##", ".##.##.##", ".##.##.##", ".##.##.##", ".##.##.##", ".##..###."}},
        {11, {"..####", "....##", "....##", "....##", "##..##", "##..##", ".####."}},
        {12, {".####..", "##..##.", "##..##.", "##..##.", "##.###.", "##..##.", ".###.##"}},
        {13, {"##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##"}},
    };
    return glyphs;
}

// Draws a glyph with its top-left pixel at (x, y); `turned` draws it turned
// by 180 degrees about the centre of the card.
void drawGlyph(Canvas& c, const Glyph& g, int x, int y, Rgb colour, bool turned)
{
    for (std::size_t j = 0; j < g.size(); ++j) {
        for (std::size_t i = 0; i < g[j].size(); ++i) {
            if (g[j][i] != '#')
                continue;
            int px = x + static_cast<int>(i), py = y + static_cast<int>(j);
            if (turned) {
                px = c.width() - 1 - px;
                py = c.height() - 1 - py;
            }
            if (c.inside(px, py))
                c.at(px, py) = colour;
        }
    }
}

// ---------------------------------------------------------------------------
// Card faces
// ---------------------------------------------------------------------------

constexpr double midX = cardWidth / 2.0;   // 35.5
constexpr double midY = cardHeight / 2.0;  // 48

// The rank over a small suit sign, top left and turned in the bottom right.
void drawIndex(Canvas& c, Suit suit, int rank)
{
    const Glyph& g = rankGlyphs().at(rank);
    const int gw = static_cast<int>(g[0].size());
    const int left = rank == 10 ? 2 : 3;
    const double signX = rank == 10 ? 6.0 : left + gw / 2.0;
    const Rgb col = suitColour(suit);
    const Unit sign = suitUnit(suit);
    for (bool turned : {false, true}) {
        drawGlyph(c, g, left, 4, col, turned);
        const double cx = turned ? cardWidth - signX : signX;
        const double cy = turned ? cardHeight - 16.0 : 16.0;
        fill(c, place(sign, cx, cy, 3.6, 3.8, turned), col);
    }
}

struct PipPos {
    int col;     // -1 left, 0 centre, 1 right
    double row;  // 0 top .. 1 bottom
};

std::vector<PipPos> pipLayout(int rank)
{
    const double a = 1.0 / 3, b = 2.0 / 3;
    switch (rank) {
    case 2: return {{0, 0}, {0, 1}};
    case 3: return {{0, 0}, {0, 0.5}, {0, 1}};
    case 4: return {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    case 5: return {{-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}};
    case 6: return {{-1, 0}, {1, 0}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}};
    case 7: return {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}};
    case 8: return {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {0, 0.75}, {-1, 1}, {1, 1}};
    case 9: return {{-1, 0}, {1, 0}, {-1, a}, {1, a}, {0, 0.5}, {-1, b}, {1, b}, {-1, 1}, {1, 1}};
    case 10: return {{-1, 0}, {1, 0}, {0, 1.0 / 6}, {-1, a}, {1, a}, {-1, b}, {1, b}, {0, 5.0 / 6}, {-1, 1}, {1, 1}};
    default: return {};
    }
}

void drawPips(Canvas& c, Suit suit, int rank)
{
    const Unit unit = suitUnit(suit);
    const double colX[3] = {22.5, midX, cardWidth - 22.5};
    const double top = 17.0, bottom = cardHeight - 17.0;
    const double sx = 5.6, sy = 6.0;
    for (const PipPos& p : pipLayout(rank)) {
        const double cy = top + (bottom - top) * p.row;
        const bool turned = p.row > 0.5;
        fill(c, place(unit, colX[p.col + 1], cy, sx, sy, turned), suitColour(suit));
    }
}

void drawAce(Canvas& c, Suit suit)
{
    const Unit unit = suitUnit(suit);
    if (suit != Suit::Spades) {
        fill(c, place(unit, midX, midY, 11.0, 12.0), suitColour(suit));
        return;
    }
    // The ace of spades: one large pip with an ornament.
    const double cx = midX, cy = midY + 0.5, sx = 21.0, sy = 23.0;
    fill(c, place(unit, cx, cy, sx, sy), black);
    // Scrolls curling up from the foot of the stem.
    const double footY = cy + sy;
    for (double side : {-1.0, 1.0}) {
        const double rx = cx + side * 11.8, ry = footY - 4.2;
        const Shape ring = subtract(circle(rx, ry, 3.4), circle(rx, ry, 2.0));
        // Open towards the stem above the middle, ending in a ball.
        const Shape open = [=](double x, double y) { return side * (x - rx) < 0 && y < ry; };
        fill(c, subtract(ring, open), black);
        fill(c, circle(rx - side * 1.6, ry - 1.0, 1.25), black);
        fill(c,
             polygon({{cx + side * 6.0, footY}, {rx, footY - 0.8}, {rx, footY - 1.8}, {cx + side * 6.0, footY - 3.0}}),
             black);
    }
    // A white line following the edge of the body, inside.
    const Shape body = place(spadeBodyUnit(), cx, cy, sx, sy);
    fill(c, rim(shrink(body, 2.0), 1.0), white);
    // In the middle, a small spade outlined in white, and a white bead in
    // each lobe and under the tip.
    const double oy = cy - 3.5;
    const Shape inner = place(unit, cx, oy, 7.2, 8.0);
    fill(c, inner, white);
    fill(c, shrink(inner, 1.3), black);
    for (Pt d : {Pt{-11.5, 2.5}, Pt{11.5, 2.5}, Pt{0.0, -14.5}})
        fill(c, circle(cx + d.x, cy + d.y, 1.3), white);
}

// ---------------------------------------------------------------------------
// Court cards: a figure in a frame, drawn in the upper half and turned into
// the lower half.
// ---------------------------------------------------------------------------

struct CourtStyle {
    Rgb robe, robeDark, panel, trim;
};

CourtStyle courtStyle(Suit s, int rank)
{
    // Robe, front panel and trim vary, so that the twelve figures differ.
    struct Colours {
        Rgb robe, panel, trim;
    };
    static const std::array<std::array<Colours, 3>, 4> table{{
        // jack, queen, king
        {{{red, gold, blue}, {red, blue, gold}, {blue, red, gold}}},  // clubs
        {{{blue, gold, red}, {blue, red, gold}, {red, blue, gold}}},  // spades
        {{{blue, red, gold}, {red, gold, blue}, {blue, gold, red}}},  // diamonds
        {{{red, blue, gold}, {blue, gold, red}, {red, gold, blue}}},  // hearts
    }};
    const Colours& k = table[static_cast<std::size_t>(s)][static_cast<std::size_t>(rank - 11)];
    return {k.robe, k.robe == red ? darkRed : darkBlue, k.panel, k.trim};
}

constexpr Box frameLine{12, 8, cardWidth - 12, cardHeight - 8};  // the frame line, pixels 12..58 x 8..87
constexpr Box upperInside{13, 9, cardWidth - 13, 48};            // the upper half of the inside

// A face: skin, eyes, nose and mouth.
void drawFaceOf(Canvas& c, double cy, double rx, double ry, Box clip)
{
    fillOutlined(c, ellipse(midX, cy, rx, ry), skin, black, 1.0, clip);
    // Choose cy so that this is a whole pixel.
    const double ey = cy - 1.5;
    fill(c, rect(midX - 3.5, ey - 1.6, midX - 1.0, ey - 0.8), brown, clip);  // brows
    fill(c, rect(midX + 1.0, ey - 1.6, midX + 3.5, ey - 0.8), brown, clip);
    fill(c, rect(midX - 3.0, ey, midX - 1.5, ey + 1.0), black, clip);  // eyes
    fill(c, rect(midX + 1.5, ey, midX + 3.0, ey + 1.0), black, clip);
    fill(c, polygon({{midX - 0.4, ey}, {midX + 0.6, ey}, {midX + 1.2, ey + 3.2}, {midX - 0.4, ey + 3.2}}),
         mix(skin, brown, 1, 2), clip);                                    // nose
    fill(c, rect(midX - 1.5, ey + 5.0, midX + 1.5, ey + 6.0), red, clip);  // mouth
}

// A crown with three points, standing on y = 19 with its foot `foot` either
// side of the middle: the outer points at (+-outer, outerY), the dips
// between them at (+-dip, dipY), the middle point at peakY.
Shape crown(double foot, double outer, double outerY, double dip, double dipY, double peakY)
{
    return polygon({{midX - foot, 19.0},
                    {midX - outer, outerY},
                    {midX - dip, dipY},
                    {midX, peakY},
                    {midX + dip, dipY},
                    {midX + outer, outerY},
                    {midX + foot, 19.0}});
}

void drawKingHead(Canvas& c, const CourtStyle& st)
{
    const Box clip = upperInside;
    const double fy = 24.5;
    // Hair behind the face.
    fillOutlined(c, ellipse(midX, fy + 1.0, 8.0, 7.5), brown, black, 1.0, clip);
    drawFaceOf(c, fy, 5.8, 6.6, clip);
    // Beard and moustache.
    fillOutlined(c,
                 polygon({{midX - 6.2, fy + 0.5},
                          {midX - 4.5, fy + 3.8},
                          {midX + 4.5, fy + 3.8},
                          {midX + 6.2, fy + 0.5},
                          {midX + 5.0, fy + 7.5},
                          {midX, fy + 10.5},
                          {midX - 5.0, fy + 7.5}}),
                 brown, black, 1.0, clip);
    fill(c, rect(midX - 1.5, fy + 4.0, midX + 1.5, fy + 5.0), red, clip);
    fill(c,
         polygon({{midX - 4.2, fy + 3.9},
                  {midX - 0.5, fy + 2.2},
                  {midX + 0.5, fy + 2.2},
                  {midX + 4.2, fy + 3.9},
                  {midX, fy + 3.3}}),
         black, clip);
    fill(c, line({midX - 2.0, fy + 6.5}, {midX - 1.0, fy + 9.0}, 0.6), darkGold, clip);
    fill(c, line({midX + 2.0, fy + 6.5}, {midX + 1.0, fy + 9.0}, 0.6), darkGold, clip);
    // Crown: a band with three points and jewels.
    fillOutlined(c, crown(7.0, 7.8, 11.0, 3.9, 15.0, 9.6), gold, black, 1.0, clip);
    fill(c, rect(midX - 6.6, 16.5, midX + 6.6, 17.5), darkGold, clip);
    const Rgb jewel = st.robe == red ? blue : red;
    fill(c, circle(midX, 14.2, 1.2), jewel, clip);
    fill(c, circle(midX - 4.6, 17.0, 1.0), red, clip);
    fill(c, circle(midX + 4.6, 17.0, 1.0), red, clip);
}

// The queen's hair from y = 21, `top` either side of the middle, widest
// (`side`) at y = 28, down to the shoulders at (+-shoulder, bottom).
Shape longHair(double top, double side, double shoulder, double bottom)
{
    return polygon({{midX - top, 21.0},
                    {midX + top, 21.0},
                    {midX + side, 28.0},
                    {midX + shoulder, bottom},
                    {midX - shoulder, bottom},
                    {midX - side, 28.0}});
}

void drawQueenHead(Canvas& c, const CourtStyle& st)
{
    const Box clip = upperInside;
    const double fy = 24.5;
    // Long hair falling to the shoulders.
    fillOutlined(c, longHair(7.0, 9.2, 8.0, 34.0), gold, black, 1.0, clip);
    fillOutlined(c, ellipse(midX, fy - 0.5, 7.4, 7.4), gold, black, 1.0, clip);
    fill(c, longHair(6.4, 8.2, 7.2, 33.0), gold, clip);
    for (double side : {-1.0, 1.0}) {
        fill(c, line({midX + side * 6.5, 24.0}, {midX + side * 8.3, 33.0}, 0.7), darkGold, clip);
        fill(c, line({midX + side * 8.0, 21.0}, {midX + side * 9.6, 32.0}, 0.7), darkGold, clip);
    }
    drawFaceOf(c, fy, 5.4, 6.4, clip);
    // Red lips rather than a line.
    fill(c, ellipse(midX, fy + 4.0, 1.8, 0.7), red, clip);
    // A slender crown with pearls, and a veil.
    fillOutlined(c, crown(5.6, 6.0, 13.5, 2.8, 16.0, 12.2), gold, black, 1.0, clip);
    for (Pt d : {Pt{-6.0, 12.6}, Pt{0.0, 11.2}, Pt{6.0, 12.6}})
        fillOutlined(c, circle(midX + d.x, d.y, 1.5), white, black, 0.8, clip);
    fill(c, circle(midX, 17.0, 1.1), st.panel, clip);
}

void drawJackHead(Canvas& c, const CourtStyle& st)
{
    const Box clip = upperInside;
    const double fy = 25.5;
    // Hair curled at the sides.
    fillOutlined(c, ellipse(midX, fy + 0.5, 7.8, 6.5), brown, black, 1.0, clip);
    for (double side : {-1.0, 1.0})
        fillOutlined(c, circle(midX + side * 6.4, fy + 4.0, 2.0), brown, black, 0.9, clip);
    drawFaceOf(c, fy, 5.3, 6.2, clip);
    // A hat with a brim and a feather.
    fillOutlined(c, polygon({{midX - 6.0, 20.0}, {midX - 5.0, 12.0}, {midX + 5.0, 12.0}, {midX + 6.0, 20.0}}), st.panel,
                 black, 1.0, clip);
    fill(c, rect(midX - 5.0, 14.5, midX + 5.0, 15.5), st.trim, clip);
    fillOutlined(c, ellipse(midX, 19.5, 9.5, 2.4), st.trim, black, 1.0, clip);
    // The feather sweeps back over the left of the brim.
    const Shape feather = polygon({{midX - 4.0, 13.0},
                                   {midX - 8.0, 11.0},
                                   {midX - 11.5, 11.5},
                                   {midX - 12.0, 14.0},
                                   {midX - 9.0, 16.0},
                                   {midX - 4.5, 16.5}});
    fillOutlined(c, feather, white, black, 0.9, clip);
    fill(c, line({midX - 4.5, 15.0}, {midX - 11.0, 13.0}, 0.6), st.trim == red ? red : steel, clip);
}

// The robe: shoulders and chest down to the middle of the card.
void drawRobe(Canvas& c, const CourtStyle& st, int rank)
{
    const Box clip = upperInside;
    const Shape body = polygon({{14.5, 49.0},
                                {15.5, 41.0},
                                {20.0, 36.0},
                                {28.5, 33.0},
                                {42.5, 33.0},
                                {51.0, 36.0},
                                {55.5, 41.0},
                                {56.5, 49.0}});
    fillOutlined(c, body, st.robe, black, 1.0, clip);
    // Folds in the sleeves.
    for (double side : {-1.0, 1.0}) {
        fill(c, line({midX + side * 12.5, 37.0}, {midX + side * 13.5, 45.0}, 0.9), st.robeDark, clip);
        fill(c, line({midX + side * 16.5, 38.5}, {midX + side * 17.5, 45.0}, 0.9), st.robeDark, clip);
    }
    // The front panel with a pattern.
    const Shape panel = polygon({{29.5, 33.5}, {41.5, 33.5}, {44.0, 49.0}, {27.0, 49.0}});
    fillOutlined(c, panel, st.panel, black, 1.0, clip);
    for (int k = 0; k < 2; ++k) {
        const double y = 39.0 + 3.4 * k;
        fill(c, polygon({{midX, y - 1.5}, {midX + 1.5, y}, {midX, y + 1.5}, {midX - 1.5, y}}), st.trim, clip);
    }
    fill(c, line({30.5, 37.0}, {28.8, 45.0}, 0.9), st.trim, clip);
    fill(c, line({40.5, 37.0}, {42.2, 45.0}, 0.9), st.trim, clip);
    // Collar: ermine for king and queen, a plain band for the jack.
    const Shape collar =
        polygon({{23.5, 33.0}, {47.5, 33.0}, {44.0, 37.0}, {midX + 3.0, 38.2}, {midX - 3.0, 38.2}, {27.0, 37.0}});
    if (rank == 11) {
        fillOutlined(c, collar, st.trim, black, 1.0, clip);
    } else {
        fillOutlined(c, collar, white, black, 1.0, clip);
        for (double dx : {-8.0, -4.0, 0.0, 4.0, 8.0}) {
            const double y = 34.5 + (dx == 0.0 ? 1.2 : 0.0);
            fill(c, rect(midX + dx - 0.5, y, midX + dx + 0.5, y + 1.6), black, clip);
        }
    }
    // A belt where the two halves meet.
    fillOutlined(c, rect(14.0, 45.6, 57.0, 50.0), gold, black, 1.0, clip);
    fill(c, rect(midX - 2.0, 45.6, midX + 2.0, 50.0), darkGold, clip);
}

// What the figure holds, on the side away from the suit sign.
void drawAttribute(Canvas& c, const CourtStyle& st, int rank)
{
    const Box clip = upperInside;
    if (rank == 13) {
        // A sword, held upright.
        const double x = 51.5;
        fillOutlined(c, polygon({{x - 1.7, 37.0}, {x - 1.7, 13.0}, {x, 10.0}, {x + 1.7, 13.0}, {x + 1.7, 37.0}}), steel,
                     black, 1.0, clip);
        fill(c, rect(x - 0.5, 13.0, x + 0.5, 36.0), white, clip);
        fillOutlined(c, polygon({{x - 5.0, 36.0}, {x + 5.0, 36.0}, {x + 4.0, 39.0}, {x - 4.0, 39.0}}), gold, black, 1.0,
                     clip);
        fillOutlined(c, ellipse(x, 41.5, 3.0, 2.6), skin, black, 1.0, clip);
    } else if (rank == 12) {
        // A flower.
        const double x = 50.5, y = 20.0;
        fill(c, line({x - 0.5, 22.0}, {x - 1.5, 39.0}, 1.3), leaf, clip);
        fillOutlined(c, ellipse(x + 2.4, 30.0, 2.8, 1.4), leaf, black, 0.8, clip);
        fillOutlined(c, ellipse(x - 3.6, 27.0, 2.6, 1.3), leaf, black, 0.8, clip);
        for (const Pt& d : {Pt{0, -3.2}, Pt{3.0, -1.0}, Pt{1.9, 2.6}, Pt{-1.9, 2.6}, Pt{-3.0, -1.0}})
            fillOutlined(c, circle(x + d.x, y + d.y, 2.3), st.robe == red ? blue : red, black, 0.8, clip);
        fillOutlined(c, circle(x, y, 1.7), gold, black, 0.7, clip);
        fillOutlined(c, ellipse(x - 1.5, 40.5, 2.8, 2.4), skin, black, 1.0, clip);
    } else {
        // A halberd.
        const double x = 52.0;
        fillOutlined(c, rect(x - 1.2, 16.0, x + 1.2, 46.0), brown, black, 0.9, clip);
        fillOutlined(c, polygon({{x, 9.6}, {x + 1.8, 14.5}, {x + 1.8, 17.5}, {x - 1.8, 17.5}, {x - 1.8, 14.5}}), steel,
                     black, 0.9, clip);
        fillOutlined(c, polygon({{x + 1.0, 16.0}, {x + 5.2, 14.5}, {x + 4.2, 20.0}, {x + 5.2, 25.5}, {x + 1.0, 24.0}}),
                     steel, black, 0.9, clip);
        fillOutlined(c, polygon({{x - 1.0, 17.5}, {x - 4.0, 20.0}, {x - 1.0, 22.5}}), steel, black, 0.8, clip);
        fillOutlined(c, ellipse(x, 40.5, 2.9, 2.5), skin, black, 1.0, clip);
    }
}

void drawCourt(Canvas& c, Suit suit, int rank)
{
    const CourtStyle st = courtStyle(suit, rank);
    // The frame.
    for (int x = frameLine.x0; x < frameLine.x1; ++x)
        c.at(x, frameLine.y0) = black;
    for (int y = frameLine.y0; y < 48; ++y) {
        c.at(frameLine.x0, y) = black;
        c.at(frameLine.x1 - 1, y) = black;
    }
    drawRobe(c, st, rank);
    if (rank == 13)
        drawKingHead(c, st);
    if (rank == 12)
        drawQueenHead(c, st);
    if (rank == 11)
        drawJackHead(c, st);
    drawAttribute(c, st, rank);
    // The suit sign beside the head.
    const Unit sign = suitUnit(suit);
    fill(c, place(sign, 18.5, 14.5, 3.8, 4.0), suitColour(suit), upperInside);
}

// Copies the upper half, turned by 180 degrees, into the lower half.
void mirrorHalves(Canvas& c)
{
    for (int y = c.height() / 2; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            c.at(x, y) = c.at(c.width() - 1 - x, c.height() - 1 - y);
}

Canvas drawFace(Suit suit, int rank)
{
    Canvas c(cardWidth, cardHeight, white);
    if (rank >= 11) {
        drawCourt(c, suit, rank);
        mirrorHalves(c);
    } else if (rank == 1) {
        drawAce(c, suit);
    } else {
        drawPips(c, suit, rank);
    }
    drawIndex(c, suit, rank);
    return c;
}

// ---------------------------------------------------------------------------
// The card back
// ---------------------------------------------------------------------------

Canvas drawBack()
{
    Canvas c(cardWidth, cardHeight, backRed);
    // A fine lattice of darker red diagonals.
    const Shape lattice = [](double x, double y) {
        const double a = x + y, b = x - y + 96.0;
        const double fa = a / 6.0 - std::floor(a / 6.0), fb = b / 6.0 - std::floor(b / 6.0);
        return fa < 0.16 || fb < 0.16;
    };
    fill(c, lattice, backDark);
    // Small lighter dots in the middle of each lattice cell.
    const Shape dots = [](double x, double y) {
        const double a = (x + y) / 6.0, b = (x - y + 96.0) / 6.0;
        const double fa = a - std::floor(a) - 0.58, fb = b - std::floor(b) - 0.58;
        return fa * fa + fb * fb < 0.018;
    };
    fill(c, dots, mix(backRed, white, 2, 5));
    // A white line round the edge, inside.
    fill(c, subtract(rect(3, 3, cardWidth - 3, cardHeight - 3), rect(4, 4, cardWidth - 4, cardHeight - 4)), white);
    // The white band across the middle, edged with red lines and carrying a
    // row of small red diamonds.
    fill(c, rect(1, 40, cardWidth - 1, cardHeight - 40), white);
    fill(c, rect(1, 42, cardWidth - 1, 43), backRed);
    fill(c, rect(1, cardHeight - 43, cardWidth - 1, cardHeight - 42), backRed);
    const Unit diamond = diamondUnit();
    for (int k = -3; k <= 3; ++k) {
        const double x = midX + 9.0 * k;
        const double s = k == 0 ? 3.4 : 2.4;
        fill(c, place(diamond, x, midY, s, s * 1.1), backRed);
    }
    return c;
}

// ---------------------------------------------------------------------------
// Palettes and BMP files
// ---------------------------------------------------------------------------

std::vector<Rgb> cardPalette()
{
    std::vector<Rgb> p{black, white, tableGreen};
    auto ramp = [&](Rgb a, Rgb b, int steps) {  // the steps strictly between a and b
        for (int i = 1; i < steps; ++i)
            p.push_back(mix(a, b, i, steps));
    };
    ramp(black, white, 24);
    p.push_back(red);
    ramp(red, white, 20);
    ramp(red, black, 6);
    for (Rgb k : {darkRed, gold, darkGold, blue, darkBlue, skin, brown, steel, leaf, backRed, backDark}) {
        p.push_back(k);
        ramp(k, white, 8);
        ramp(k, black, 5);
    }
    const std::vector<Rgb> keys{red, gold, blue, skin, brown, steel, leaf, backRed, backDark, darkRed};
    for (std::size_t i = 0; i < keys.size() && p.size() < 256; ++i)
        for (std::size_t j = i + 1; j < keys.size() && p.size() < 256; ++j)
            for (int k = 1; k < 4 && p.size() < 256; ++k)
                p.push_back(mix(keys[i], keys[j], k, 4));
    while (p.size() < 256)
        p.push_back(black);
    p.resize(256);
    return p;
}

std::vector<Rgb> iconPalette()
{
    return {black,           white,           tableGreen,      {0, 64, 0},   {0, 96, 0},   {64, 64, 64},
            {128, 128, 128}, {192, 192, 192}, {224, 224, 224}, {96, 96, 96}, {32, 32, 32}, {160, 160, 160},
            {0, 32, 0},      {128, 192, 128}, {64, 160, 64},   {212, 16, 26}};
}

// Maps every pixel to its nearest palette colour.
std::vector<std::uint8_t> quantize(const Canvas& c, const std::vector<Rgb>& pal)
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(c.width() * c.height()));
    std::map<std::array<int, 3>, std::uint8_t> memo;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Rgb& v = c.at(x, y);
            const std::array<int, 3> key{v.r, v.g, v.b};
            auto it = memo.find(key);
            if (it == memo.end()) {
                int best = 0;
                long bestD = -1;
                for (std::size_t i = 0; i < pal.size(); ++i) {
                    const long dr = v.r - pal[i].r, dg = v.g - pal[i].g, db = v.b - pal[i].b;
                    // Weighted by the eye's sensitivity.
                    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                    if (bestD < 0 || d < bestD) {
                        bestD = d;
                        best = static_cast<int>(i);
                    }
                }
                it = memo.emplace(key, static_cast<std::uint8_t>(best)).first;
            }
            out[static_cast<std::size_t>(y * c.width() + x)] = it->second;
        }
    }
    return out;
}

std::uint8_t indexOf(const std::vector<Rgb>& pal, Rgb colour)
{
    for (std::size_t i = 0; i < pal.size(); ++i)
        if (pal[i] == colour)
            return static_cast<std::uint8_t>(i);
    return 0;
}

// The black outline and the three table-green pixels at each corner; the
// pixel diagonally inside each corner closes the outline.
void frameCard(std::vector<std::uint8_t>& idx, int w, int h, const std::vector<Rgb>& pal)
{
    const std::uint8_t blackIndex = indexOf(pal, black), greenIndex = indexOf(pal, tableGreen);
    auto set = [&](int x, int y, std::uint8_t v) { idx[static_cast<std::size_t>(y * w + x)] = v; };
    for (int x = 0; x < w; ++x)
        set(x, 0, blackIndex), set(x, h - 1, blackIndex);
    for (int y = 0; y < h; ++y)
        set(0, y, blackIndex), set(w - 1, y, blackIndex);
    for (int cx : {0, w - 1}) {
        for (int cy : {0, h - 1}) {
            const int dx = cx == 0 ? 1 : -1, dy = cy == 0 ? 1 : -1;
            set(cx, cy, greenIndex);
            set(cx + dx, cy, greenIndex);
            set(cx, cy + dy, greenIndex);
            set(cx + dx, cy + dy, blackIndex);
        }
    }
}

void put16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// An uncompressed, bottom-up BMP with BITMAPINFOHEADER and a full palette.
std::vector<std::uint8_t> encodeBmp(const std::vector<std::uint8_t>& idx, int w, int h, int bpp,
                                    const std::vector<Rgb>& pal)
{
    const std::uint32_t stride = static_cast<std::uint32_t>(((w * bpp + 31) / 32) * 4);
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(h);
    const std::uint32_t palSize = static_cast<std::uint32_t>(pal.size()) * 4;
    const std::uint32_t offset = 14 + 40 + palSize;
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + imageSize);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(w));
    put32(b, static_cast<std::uint32_t>(h));
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(bpp));
    put32(b, 0);  // BI_RGB
    put32(b, imageSize);
    put32(b, 3780);  // 96 dots an inch
    put32(b, 3780);
    put32(b, static_cast<std::uint32_t>(pal.size()));
    put32(b, 0);
    for (const Rgb& c : pal) {
        b.push_back(static_cast<std::uint8_t>(c.b));
        b.push_back(static_cast<std::uint8_t>(c.g));
        b.push_back(static_cast<std::uint8_t>(c.r));
        b.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t v = idx[static_cast<std::size_t>(y * w + x)];
            if (bpp == 8) {
                row[static_cast<std::size_t>(x)] = v;
            } else {
                row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? v << 4 : v);
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

bool writeCard(const std::filesystem::path& path, const Canvas& c, const std::vector<Rgb>& pal)
{
    std::vector<std::uint8_t> idx = quantize(c, pal);
    frameCard(idx, c.width(), c.height(), pal);
    return writeFile(path, encodeBmp(idx, c.width(), c.height(), 8, pal));
}

// ---------------------------------------------------------------------------
// The icon: an ace of spades lying on the table.
// ---------------------------------------------------------------------------

bool writeIcon(const std::filesystem::path& path)
{
    Canvas c(32, 32, tableGreen);
    const int x0 = 5, y0 = 1, x1 = 27, y1 = 31;  // the card, pixels x0..x1-1, y0..y1-1
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool edge = x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1;
            c.at(x, y) = edge ? black : white;
        }
    for (int cx : {x0, x1 - 1})
        for (int cy : {y0, y1 - 1}) {
            const int dx = cx == x0 ? 1 : -1, dy = cy == y0 ? 1 : -1;
            c.at(cx, cy) = tableGreen;
            c.at(cx + dx, cy + dy) = black;
        }
    fill(c, place(spadeUnit(), 16.0, 16.5, 8.6, 9.6), black);
    const Glyph a{".#.", "#.#", "###", "#.#", "#.#"};
    for (std::size_t j = 0; j < a.size(); ++j)
        for (std::size_t i = 0; i < a[j].size(); ++i)
            if (a[j][i] == '#') {
                const int px = x0 + 2 + static_cast<int>(i), py = y0 + 2 + static_cast<int>(j);
                c.at(px, py) = black;
                c.at(x0 + x1 - 1 - px, y0 + y1 - 1 - py) = black;
            }
    const std::vector<Rgb> pal = iconPalette();
    return writeFile(path, encodeBmp(quantize(c, pal), 32, 32, 4, pal));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cardgen <output-dir>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "cardgen: cannot use directory %s\n", argv[1]);
        return 1;
    }
    const std::vector<Rgb> pal = cardPalette();
    bool ok = true;
    const std::array<std::pair<char, Suit>, 4> suits{
        {{'c', Suit::Clubs}, {'s', Suit::Spades}, {'d', Suit::Diamonds}, {'h', Suit::Hearts}}};
    for (const auto& [letter, suit] : suits) {
        for (int rank = 1; rank <= 13; ++rank) {
            char name[16];
            std::snprintf(name, sizeof name, "%c%02d.bmp", letter, rank);
            ok = writeCard(dir / name, drawFace(suit, rank), pal) && ok;
        }
    }
    ok = writeCard(dir / "back.bmp", drawBack(), pal) && ok;
    ok = writeIcon(dir / "icon.bmp") && ok;
    if (!ok) {
        std::fprintf(stderr, "cardgen: could not write the pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
