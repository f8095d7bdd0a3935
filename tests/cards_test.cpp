// Checks the committed card pictures in cards/: their file format, the
// outline and rounded corners every picture shares, a few facts about the
// artwork, and that the generator still draws exactly the committed files.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#ifndef KESTOVAR_CARDS_DIR
#error "KESTOVAR_CARDS_DIR must name the directory of the card pictures"
#endif
#ifndef KESTOVAR_CARDGEN
#error "KESTOVAR_CARDGEN must name the cardgen program"
#endif

namespace {

namespace fs = std::filesystem;

// A colour as the palette gives it, compared by value. The channels are plain int, so isReddish
// can subtract them and get a negative number for a blue pixel instead of a wrapped one.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One picture as readBmp leaves it: the header fields as read, and one palette index per pixel.
// When readBmp gives up early, index stays empty or short, so tests assert its size before they
// look at pixels.
struct Bmp {
    std::vector<std::uint8_t> bytes;
    std::uint32_t fileSize = 0, dataOffset = 0, headerSize = 0, compression = 0, colours = 0;
    std::int32_t width = 0, height = 0;
    std::uint16_t planes = 0, bitCount = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> index;  // top row first
    // Both lookups are range-checked and throw on a bad position. The check covers the whole
    // array, not the row: x equal to width, with a row below, reads the first pixel of that row.
    Rgb at(int x, int y) const { return palette.at(index.at(static_cast<std::size_t>(y * width + x))); }
};

// Reads raw bytes through stream buffer iterators, which skip no whitespace. A file that cannot be
// opened gives an empty vector, which readBmp then reports as too short.
std::vector<std::uint8_t> readBytes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Assembles n bytes, lowest first, by starting at the last one and shifting left: 36 04 00 00 in
// hex becomes 0x436, or 1078. The result has 32 bits, so n must be at most 4. Reading past the end
// throws.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int n)
{
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// Reads an uncompressed, palettised, bottom-up BMP; fails the test on
// anything else.
Bmp readBmp(const fs::path& p)
{
    Bmp bmp;
    bmp.bytes = readBytes(p);
    const auto& b = bmp.bytes;
    EXPECT_GE(b.size(), 54u) << p;
    // EXPECT_GE records the failure but goes on, so this return is what keeps the header reads
    // below within the data. 54 bytes are the 14-byte file header and the 40-byte info header.
    if (b.size() < 54)
        return bmp;
    EXPECT_EQ(b[0], 'B') << p;
    EXPECT_EQ(b[1], 'M') << p;
    bmp.fileSize = le(b, 2, 4);
    bmp.dataOffset = le(b, 10, 4);
    bmp.headerSize = le(b, 14, 4);
    // Width and height are signed in the format; a negative height marks rows stored top first,
    // which the check for a positive height rejects.
    bmp.width = static_cast<std::int32_t>(le(b, 18, 4));
    bmp.height = static_cast<std::int32_t>(le(b, 22, 4));
    bmp.planes = static_cast<std::uint16_t>(le(b, 26, 2));
    bmp.bitCount = static_cast<std::uint16_t>(le(b, 28, 2));
    bmp.compression = le(b, 30, 4);
    bmp.colours = le(b, 46, 4);
    EXPECT_EQ(bmp.fileSize, b.size()) << p;
    EXPECT_EQ(bmp.headerSize, 40u) << p;
    EXPECT_EQ(bmp.planes, 1) << p;
    EXPECT_EQ(bmp.compression, 0u) << p;
    EXPECT_GT(bmp.width, 0) << p;
    EXPECT_GT(bmp.height, 0) << p;  // bottom-up rows
    // The rest of the function needs positive sizes for its loops and 4 or 8 bits for its palette
    // and pixel arithmetic, so anything else ends here with no pixels.
    if (bmp.width <= 0 || bmp.height <= 0 || (bmp.bitCount != 8 && bmp.bitCount != 4)) {
        ADD_FAILURE() << p << ": not a palettised picture this test reads";
        return bmp;
    }
    // A colour count of 0 in the header means the full palette for the depth: 256 entries at 8
    // bits, 16 at 4 bits.
    const std::uint32_t colours = bmp.colours ? bmp.colours : (1u << bmp.bitCount);
    EXPECT_EQ(bmp.dataOffset, 14 + 40 + 4 * colours) << p;
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = 54 + 4 * i;
        // A palette entry is stored as blue, green, red and a fourth unused byte, hence the
        // reversed offsets.
        bmp.palette.push_back({b.at(at + 2), b.at(at + 1), b.at(at)});
    }
    // Each row is padded to a multiple of 4 bytes. A card row of 71 pixels at 8 bits gives (568 +
    // 31) / 32 * 4 = 72 bytes; an icon row of 32 pixels at 4 bits gives 16.
    const std::size_t stride = static_cast<std::size_t>((bmp.width * bmp.bitCount + 31) / 32 * 4);
    EXPECT_EQ(b.size(), bmp.dataOffset + stride * static_cast<std::size_t>(bmp.height)) << p;
    // The pixel loop below indexes the bytes without a check, so a file that is too short must
    // stop here.
    if (b.size() < bmp.dataOffset + stride * static_cast<std::size_t>(bmp.height))
        return bmp;
    for (int y = 0; y < bmp.height; ++y) {
        // The file holds the bottom row first. For a card, y = 0 reads the last stored row, at
        // 1078 + 72 * 95 = 7918.
        const std::size_t row = bmp.dataOffset + stride * static_cast<std::size_t>(bmp.height - 1 - y);
        for (int x = 0; x < bmp.width; ++x) {
            std::uint8_t v;
            if (bmp.bitCount == 8) {
                v = b[row + static_cast<std::size_t>(x)];
            } else {
                const std::uint8_t pair = b[row + static_cast<std::size_t>(x / 2)];
                // With 4 bits, two pixels share a byte and the left one is in the high half.
                v = x % 2 == 0 ? pair >> 4 : pair & 0x0f;
            }
            EXPECT_LT(v, colours) << p;
            // An index beyond the palette has already been recorded as a failure; clamping it lets
            // the tests look the pixel up without an exception.
            bmp.index.push_back(static_cast<std::uint8_t>(std::min<std::uint32_t>(v, colours - 1)));
        }
    }
    return bmp;
}

const fs::path cardsDir{KESTOVAR_CARDS_DIR};
constexpr Rgb black{0, 0, 0};
constexpr Rgb tableGreen{0, 128, 0};
constexpr int cardWidth = 71, cardHeight = 96;

// Element 0 is the ace, so callers find a rank at rank - 1. The rank is padded to two digits:
// "c01.bmp", "c10.bmp".
std::vector<std::string> faceNames(char suit)
{
    std::vector<std::string> names;
    for (int rank = 1; rank <= 13; ++rank)
        names.push_back(std::string(1, suit) + (rank < 10 ? "0" : "") + std::to_string(rank) + ".bmp");
    return names;
}

// The 53 card pictures: the faces, clubs, spades, diamonds, hearts, each ace
// to king, then the back.
std::vector<std::string> cardNames()
{
    std::vector<std::string> names;
    for (char s : {'c', 's', 'd', 'h'}) {
        auto f = faceNames(s);
        names.insert(names.end(), f.begin(), f.end());
    }
    names.push_back("back.bmp");
    return names;
}

// The icon is added only here because it has its own size and depth, which the checks over
// cardNames would reject.
std::vector<std::string> allNames()
{
    auto names = cardNames();
    names.push_back("icon.bmp");
    return names;
}

// The colour classes overlap and leave gaps. isRed wants a strong red, while isReddish needs only
// a lead of 60 over the other channels, so it also takes a tint such as (200, 130, 130). isInk is
// any pixel with a channel below 200, which includes everything red or dark.
bool isRed(Rgb c) { return c.r >= 150 && c.g <= 100 && c.b <= 100; }
bool isReddish(Rgb c) { return c.r - std::max(c.g, c.b) >= 60; }
bool isWhite(Rgb c) { return c.r >= 240 && c.g >= 240 && c.b >= 240; }
bool isDark(Rgb c) { return c.r <= 80 && c.g <= 80 && c.b <= 80; }
bool isInk(Rgb c) { return !(c.r >= 200 && c.g >= 200 && c.b >= 200); }

// Corner pixels are on the outline by this test too, so a caller has to ask isCornerPixel first.
bool onOutline(int x, int y) { return x == 0 || y == 0 || x == cardWidth - 1 || y == cardHeight - 1; }
bool isCornerPixel(int x, int y)
{
    // Distances to the nearest side edge and the nearest top or bottom edge, which folds the four
    // corners into one. The accepted pairs are (0,0), (1,0) and (0,1): three pixels a corner.
    const int dx = std::min(x, cardWidth - 1 - x), dy = std::min(y, cardHeight - 1 - y);
    return dx + dy <= 1 && (dx == 0 || dy == 0);
}
// The pixel diagonally inside each corner closes the outline.
bool isCornerJoin(int x, int y) { return std::min(x, cardWidth - 1 - x) == 1 && std::min(y, cardHeight - 1 - y) == 1; }

// Counts the 8-connected groups of pixels for which `pred` holds within the
// box x0..x1-1, y0..y1-1.
template <typename Pred>
int countGroups(const Bmp& bmp, int x0, int y0, int x1, int y1, Pred pred)
{
    // Sized and indexed by the card, not by the box, so the box must lie inside a card-sized
    // picture.
    std::vector<char> seen(static_cast<std::size_t>(cardWidth * cardHeight), 0);
    int groups = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (seen[static_cast<std::size_t>(y * cardWidth + x)] || !pred(bmp.at(x, y)))
                continue;
            // A matching pixel that no earlier fill reached starts a new group; the loop below
            // then marks everything connected to it.
            ++groups;
            std::vector<std::array<int, 2>> todo{{x, y}};
            seen[static_cast<std::size_t>(y * cardWidth + x)] = 1;
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        // Pixels outside the box do not connect anything: a shape joined only
                        // beyond the edge counts as two groups. The check also keeps the index
                        // into seen from going negative.
                        if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1)
                            continue;
                        auto& s = seen[static_cast<std::size_t>(ny * cardWidth + nx)];
                        if (s || !pred(bmp.at(nx, ny)))
                            continue;
                        // Marked when pushed rather than when popped, so that a pixel enters the
                        // list only once.
                        s = 1;
                        todo.push_back({nx, ny});
                    }
            }
        }
    }
    return groups;
}

TEST(CardPictures, EveryPictureIsPresent)
{
    for (const auto& name : allNames())
        EXPECT_TRUE(fs::is_regular_file(cardsDir / name)) << name;
}

TEST(CardPictures, CardsAre71By96With256Colours)
{
    for (const auto& name : cardNames()) {
        const Bmp bmp = readBmp(cardsDir / name);
        EXPECT_EQ(bmp.width, cardWidth) << name;
        EXPECT_EQ(bmp.height, cardHeight) << name;
        EXPECT_EQ(bmp.bitCount, 8) << name;
        EXPECT_EQ(bmp.colours, 256u) << name;
        EXPECT_EQ(bmp.palette.size(), 256u) << name;
        // File header, info header, 256 palette entries of 4 bytes, and 96 rows of 71 pixels
        // padded to 72 bytes: 7990 bytes.
        EXPECT_EQ(bmp.bytes.size(), 14u + 40u + 1024u + 72u * 96u) << name;
    }
}

TEST(CardPictures, CardsHaveABlackOutlineAndGreenCorners)
{
    for (const auto& name : cardNames()) {
        const Bmp bmp = readBmp(cardsDir / name);
        // Without every pixel present, at() would throw in the loops below. The assertion ends the
        // whole test, so later cards are not looked at after such a failure.
        ASSERT_EQ(bmp.index.size(), static_cast<std::size_t>(cardWidth * cardHeight)) << name;
        int green = 0;
        for (int y = 0; y < cardHeight; ++y) {
            for (int x = 0; x < cardWidth; ++x) {
                if (isCornerPixel(x, y)) {
                    EXPECT_EQ(bmp.at(x, y), tableGreen) << name << " corner pixel " << x << "," << y;
                    ++green;
                } else if (onOutline(x, y) || isCornerJoin(x, y)) {
                    EXPECT_EQ(bmp.at(x, y), black) << name << " outline pixel " << x << "," << y;
                } else {
                    EXPECT_FALSE(bmp.at(x, y) == tableGreen) << name << " table green inside at " << x << "," << y;
                }
            }
        }
        // Three pixels at each of four corners. This count ties isCornerPixel itself to the
        // expected shape.
        EXPECT_EQ(green, 12) << name;
    }
}

// Compares the colours seen rather than file bytes or palette indices, so two cards that look the
// same are caught even if their palettes are ordered differently.
TEST(CardPictures, AllCardPicturesDiffer)
{
    const auto names = cardNames();
    std::vector<std::vector<Rgb>> pixels;
    for (const auto& name : names) {
        const Bmp bmp = readBmp(cardsDir / name);
        std::vector<Rgb> px;
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x)
                px.push_back(bmp.at(x, y));
        pixels.push_back(px);
    }
    ASSERT_EQ(pixels.size(), 53u);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        for (std::size_t j = i + 1; j < pixels.size(); ++j)
            EXPECT_NE(pixels[i], pixels[j]) << names[i] << " looks like " << names[j];
}

TEST(CardPictures, IconIs32By32With16Colours)
{
    const Bmp bmp = readBmp(cardsDir / "icon.bmp");
    EXPECT_EQ(bmp.width, 32);
    EXPECT_EQ(bmp.height, 32);
    EXPECT_EQ(bmp.bitCount, 4);
    EXPECT_EQ(bmp.palette.size(), 16u);
    ASSERT_EQ(bmp.index.size(), 32u * 32u);
    // An ace of spades: a white card with a black spade in its middle, on the
    // table's green.
    EXPECT_EQ(bmp.at(0, 0), tableGreen);
    EXPECT_TRUE(isDark(bmp.at(16, 16)));
    int white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            white += isWhite(bmp.at(x, y));
    EXPECT_GT(white, 200);
}

TEST(CardPictures, RedSuitsAreRedAndBlackSuitsBlack)
{
    for (char suit : {'c', 's', 'd', 'h'}) {
        const bool red = suit == 'd' || suit == 'h';
        const auto names = faceNames(suit);
        for (int rank = 1; rank <= 13; ++rank) {
            const auto& name = names[static_cast<std::size_t>(rank - 1)];
            const Bmp bmp = readBmp(cardsDir / name);
            ASSERT_EQ(bmp.index.size(), static_cast<std::size_t>(cardWidth * cardHeight)) << name;
            int redPx = 0, reddish = 0, dark = 0, ink = 0;
            // Leaving out two pixels on each side drops the black outline and corner joins, which
            // would otherwise count as dark ink on the red cards.
            for (int y = 2; y < cardHeight - 2; ++y)
                for (int x = 2; x < cardWidth - 2; ++x) {
                    const Rgb c = bmp.at(x, y);
                    redPx += isRed(c);
                    reddish += isReddish(c);
                    dark += isDark(c);
                    ink += isInk(c);
                }
            // The rank in the top-left corner is drawn in the suit's colour.
            int cornerRed = 0, cornerDark = 0;
            // A box of 10 by 9 pixels, so more than 10 of its 90 pixels must have the suit's
            // colour and none the other.
            for (int y = 3; y < 12; ++y)
                for (int x = 2; x < 12; ++x) {
                    cornerRed += isRed(bmp.at(x, y));
                    cornerDark += isDark(bmp.at(x, y));
                }
            if (red) {
                EXPECT_GT(cornerRed, 10) << name;
                EXPECT_EQ(cornerDark, 0) << name;
            } else {
                EXPECT_GT(cornerDark, 10) << name;
                EXPECT_EQ(cornerRed, 0) << name;
            }
            // Placed after the corner check, so that jack, queen and king still have their rank's
            // colour tested.
            if (rank > 10)
                continue;  // the figures are in several colours
            if (red) {
                EXPECT_EQ(dark, 0) << name << " has black ink";
                // More than 60 percent in whole numbers: with 100 ink pixels, at least 61 must be
                // red. The remainder leaves room for paler tones along the edges.
                EXPECT_GT(redPx * 10, ink * 6) << name << " is not mostly red";
            } else {
                EXPECT_EQ(reddish, 0) << name << " has red ink";
                EXPECT_GT(dark * 10, ink * 6) << name << " is not mostly black";
            }
        }
    }
}

TEST(CardPictures, PipCardsShowTheirNumberOfPips)
{
    // Between the two corner indices lie only the pips.
    for (char suit : {'c', 's', 'd', 'h'}) {
        const auto names = faceNames(suit);
        for (int rank = 1; rank <= 10; ++rank) {
            if (rank == 1 && suit == 's')
                continue;  // one pip, but ornamented
            const auto& name = names[static_cast<std::size_t>(rank - 1)];
            const Bmp bmp = readBmp(cardsDir / name);
            ASSERT_EQ(bmp.index.size(), static_cast<std::size_t>(cardWidth * cardHeight)) << name;
            // The box spans columns 13 to 57 and rows 2 to 93. Groups join diagonally as well, so
            // pips that touch even at a corner would count as one, and a pip broken by a light gap
            // as two.
            EXPECT_EQ(countGroups(bmp, 13, 2, cardWidth - 13, cardHeight - 2, isInk), rank) << name;
        }
    }
}

TEST(CardPictures, AceOfSpadesHasOneLargeOrnamentedPip)
{
    const Bmp bmp = readBmp(cardsDir / "s01.bmp");
    ASSERT_EQ(bmp.index.size(), static_cast<std::size_t>(cardWidth * cardHeight));
    int dark = 0;
    for (int y = 13; y < cardHeight - 13; ++y)
        for (int x = 13; x < cardWidth - 13; ++x)
            dark += isDark(bmp.at(x, y));
    EXPECT_GT(dark, 600);  // far larger than the other aces' pips
    const Bmp club = readBmp(cardsDir / "c01.bmp");
    int clubDark = 0;
    for (int y = 13; y < cardHeight - 13; ++y)
        for (int x = 13; x < cardWidth - 13; ++x)
            clubDark += isDark(club.at(x, y));
    EXPECT_GT(dark, 2 * clubDark);
    // The ornament: white lines and beads inside the black pip.
    EXPECT_GT(countGroups(bmp, 13, 13, cardWidth - 13, cardHeight - 13, isDark), 1);
}

TEST(CardPictures, CourtCardsShowAColouredFigureTurnedTopToBottom)
{
    for (char suit : {'c', 's', 'd', 'h'}) {
        const auto names = faceNames(suit);
        for (int rank = 11; rank <= 13; ++rank) {
            const auto& name = names[static_cast<std::size_t>(rank - 1)];
            const Bmp bmp = readBmp(cardsDir / name);
            ASSERT_EQ(bmp.index.size(), static_cast<std::size_t>(cardWidth * cardHeight)) << name;
            int blue = 0, gold = 0, skin = 0, red = 0;
            // Collects palette indices, not colours; more than 16 of them means the figure could
            // not be stored at 4 bits.
            std::set<std::uint8_t> used;
            for (int y = 0; y < cardHeight; ++y)
                for (int x = 0; x < cardWidth; ++x) {
                    const Rgb c = bmp.at(x, y);
                    used.insert(bmp.index[static_cast<std::size_t>(y * cardWidth + x)]);
                    blue += c.b >= 120 && c.b > c.r + 60;
                    // Gold and skin share their high red, so blue separates them: at most 90 for
                    // gold, at least 140 for skin.
                    gold += c.r >= 200 && c.g >= 150 && c.b <= 90;
                    skin += c.r >= 230 && c.g >= 190 && c.g <= 230 && c.b >= 140 && c.b <= 200;
                    red += isRed(c);
                    // The lower half is the upper half turned round.
                    EXPECT_EQ(c, bmp.at(cardWidth - 1 - x, cardHeight - 1 - y)) << name << " at " << x << "," << y;
                }
            // Blue, gold, skin and red all appear; gold and skin widely.
            EXPECT_GT(blue, 15) << name;
            EXPECT_GT(gold, 100) << name;
            EXPECT_GT(skin, 40) << name;
            EXPECT_GT(red, 15) << name;
            EXPECT_GT(used.size(), 16u) << name;
            // A frame round the figure, inside the corner indices.
            for (int x = 12; x <= cardWidth - 13; ++x)
                EXPECT_EQ(bmp.at(x, 8), black) << name << " frame at " << x;
            // Only the top and left sides are read. The half-turn check above carries them over to
            // the bottom side at row 87 and the right side at column 58.
            for (int y = 8; y <= cardHeight - 9; ++y)
                EXPECT_EQ(bmp.at(12, y), black) << name << " frame at " << y;
        }
    }
}

TEST(CardPictures, BackIsRedWithAWhiteBandAcrossTheMiddle)
{
    const Bmp bmp = readBmp(cardsDir / "back.bmp");
    ASSERT_EQ(bmp.index.size(), static_cast<std::size_t>(cardWidth * cardHeight));
    // The percentage of a row's 69 pixels inside the outline that satisfy pred, rounded down. A
    // result of 95 therefore needs 66 pixels (65 give 94), and one above 80 needs 56.
    auto share = [&](int y, bool (*pred)(Rgb)) {
        int n = 0;
        for (int x = 1; x < cardWidth - 1; ++x)
            n += pred(bmp.at(x, y));
        return n * 100 / (cardWidth - 2);
    };
    int redTotal = 0;
    for (int y = 1; y < cardHeight - 1; ++y)
        for (int x = 1; x < cardWidth - 1; ++x)
            redTotal += isReddish(bmp.at(x, y));
    EXPECT_GT(redTotal * 100 / ((cardWidth - 2) * (cardHeight - 2)), 60);
    bool band = false;
    // Looks at rows 38 to 56; a single white row among them is enough.
    for (int y = cardHeight * 2 / 5; y < cardHeight * 3 / 5; ++y)
        band = band || share(y, isWhite) >= 95;
    EXPECT_TRUE(band) << "no white row across the middle";
    // The red share is checked row by row for rows 6 to 23 here and 72 to 89 below, leaving the
    // rows near the edges and the middle free for other artwork.
    for (int y = 6; y < cardHeight / 4; ++y)
        EXPECT_GT(share(y, isReddish), 80) << "row " << y;
    for (int y = cardHeight * 3 / 4; y < cardHeight - 6; ++y)
        EXPECT_GT(share(y, isReddish), 80) << "row " << y;
}

// Runs the generator into a fresh directory and compares its output with the committed pictures,
// so a change to either one alone fails here.
TEST(CardGenerator, RedrawsTheCommittedPicturesByteForByte)
{
    // The clock value gives each run its own directory name, and the directory is cleared before
    // use, so files of an earlier run cannot end up in the written set.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path out = fs::path(::testing::TempDir()) / ("kestovar-cards-" + std::to_string(stamp));
    fs::remove_all(out);
    fs::create_directories(out);
    // The quotes keep paths with spaces as single arguments when the shell splits the command.
    const std::string command = std::string("\"") + KESTOVAR_CARDGEN + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(out))
        written.insert(entry.path().filename().string());
    const auto names = allNames();
    // Comparing whole sets reports an extra file as well as an absent one.
    EXPECT_EQ(written, std::set<std::string>(names.begin(), names.end()));
    for (const auto& name : names) {
        EXPECT_TRUE(readBytes(out / name) == readBytes(cardsDir / name)) << name << " differs from the committed file";
    }
    // Reached even when pictures differ, since EXPECT checks do not stop the test; a failed
    // generator run stops at the assertion and leaves the directory behind.
    fs::remove_all(out);
}

}  // namespace
