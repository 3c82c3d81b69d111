#include "swf/movie_read_shape.h"

#include <algorithm>

#include "swf/movie_read_bits.h"
#include "swf/swf_vocabulary.h"

namespace nubiro {

namespace {

// Smallest encodings, to refuse a style count that the tag's bytes cannot hold before
// reserving room for it.
constexpr std::size_t MinFillStyleBytes = 3;  // a gradient without stops
constexpr std::size_t MinLineStyleBytes = 5;

// Room is taken at once for an edge every this many bytes of a shape's tag, more than our own
// movies need, so that the edges are not copied as they grow; room never filled costs no memory.
constexpr std::size_t ReservedBytesPerEdge = 4;

// Pen positions stay well inside 32 bits whatever deltas a hostile file adds up.
constexpr std::int64_t MaxPenCoordinate = std::int64_t{1} << 30;

struct ShapeReader {
    int code;
    MovieBits bits;
    std::size_t& edgesLeft;
    MovieShape& shape;

    bool HasAlpha() const { return code == DefineShape3Code; }

    MovieColor ReadColor() { return HasAlpha() ? ReadRgba(bits) : ReadRgb(bits); }

    std::size_t ReadCount() {
        const std::size_t count = bits.U8();
        return count == LongStyleCount && code != DefineShapeCode ? bits.U16() : count;
    }

    void SkipGradient() {
        const std::size_t stops = bits.U8() & 0x0F;
        for (std::size_t i = 0; i < stops && !bits.Failed(); ++i) {
            bits.U8();  // ratio
            ReadColor();
        }
    }

    std::string ReadFillStyle(FillStyle& fill) {
        const int type = bits.U8();
        if (type == 0x00) {
            fill.Solid = true;
            fill.Color = ReadColor();
        } else if (type == 0x10 || type == 0x12 || type == 0x13) {
            ReadMatrix(bits);
            SkipGradient();
            if (type == 0x13) bits.U16();  // focal point
        } else if (type >= 0x40 && type <= 0x43) {
            bits.U16();  // bitmap id
            ReadMatrix(bits);
        } else {
            return "A shape has a fill style of unknown type " + std::to_string(type) + ".";
        }
        return {};
    }

    std::string ReadStyles(StyleGroup& group) {
        const std::size_t fills = ReadCount();
        if (fills > bits.BytesLeft() / MinFillStyleBytes) return CutShort();
        group.Fills.resize(fills);
        for (FillStyle& fill : group.Fills) {
            if (std::string error = ReadFillStyle(fill); !error.empty()) return error;
            if (bits.Failed()) return CutShort();
        }
        const std::size_t lines = ReadCount();
        if (lines > bits.BytesLeft() / MinLineStyleBytes) return CutShort();
        group.Lines.resize(lines);
        for (LineStyle& line : group.Lines) {
            line.Width = bits.U16();
            line.Color = ReadColor();
        }
        return bits.Failed() ? CutShort() : std::string{};
    }

    static constexpr const char* CutShortText = "A shape's data runs past the end of its tag.";
    static std::string CutShort() { return CutShortText; }

    std::string Read();
    bool ReadStraightEdgeAtOnce(std::int32_t& dx, std::int32_t& dy);
    bool ReadMoveAtOnce(int lineBits, ShapeEdge& edge, std::int64_t& penX, std::int64_t& penY);
    std::string ReadRecords(int fillBits, int lineBits);
    const char* AddEdge(ShapeEdge& edge, std::int64_t& penX, std::int64_t& penY);
};

std::int32_t PenCoordinate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, -MaxPenCoordinate, MaxPenCoordinate));
}

// Nothing, or what is wrong: a plain string, as this runs for every edge.
const char* ShapeReader::AddEdge(ShapeEdge& edge, std::int64_t& penX, std::int64_t& penY) {
    if (bits.Failed()) return CutShortText;
    if (edgesLeft == 0) return "The movie has too many edges to show.";
    --edgesLeft;
    edge.FromX = PenCoordinate(penX);
    edge.FromY = PenCoordinate(penY);
    penX = edge.ToX;
    penY = edge.ToY;
    shape.Edges.push_back(edge);
    return nullptr;
}

// The value of count bits (2 to 32) at the top of window, shifted left by from, sign extended.
std::int32_t SignedField(std::uint64_t window, int from, int count) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(window << from) >> (64 - count));
}

// A straight edge record, nearly every record of a drawing, from one word of the data: as the
// field by field reading below gives it, when the whole record lies in the word.
bool ShapeReader::ReadStraightEdgeAtOnce(std::int32_t& dx, std::int32_t& dy) {
    std::uint64_t window = 0;
    if (!bits.Peek(window) || (window >> 62) != 0b11) return false;
    const int n = static_cast<int>((window >> 58) & 0x0F) + 2;
    if ((window >> 57 & 1) == GeneralLine) {
        if (7 + 2 * n > MovieBits::PeekBits) return false;
        dx = SignedField(window, 7, n);
        dy = SignedField(window, 7 + n, n);
        bits.Skip(7 + 2 * n);
        return true;
    }
    if (8 + n > MovieBits::PeekBits) return false;
    const std::int32_t delta = SignedField(window, 8, n);
    const bool vertical = (window >> 56 & 1) == VerticalLine;
    dx = vertical ? 0 : delta;
    dy = vertical ? delta : 0;
    bits.Skip(8 + n);
    return true;
}

// The value of count bits (0 to 32) at the top of window, shifted left by from.
std::uint32_t Field(std::uint64_t window, int from, int count) {
    return count == 0 ? 0 : static_cast<std::uint32_t>((window << from) >> (64 - count));
}

// A style change that only moves the pen and picks a line style, which begins every path of a
// drawing, from one word of the data: as the field by field reading below gives it, when the
// whole record lies in the word.
bool ShapeReader::ReadMoveAtOnce(int lineBits, ShapeEdge& edge, std::int64_t& penX,
                                 std::int64_t& penY) {
    std::uint64_t window = 0;
    if (!bits.Peek(window) || (window >> 63) == EdgeRecord) return false;
    const auto flags = Field(window, 1, StyleChangeFlagBits);
    if (flags == EndShapeFlags || (flags & ~(StateMoveTo | StateLineStyle)) != 0) return false;
    int used = 1 + StyleChangeFlagBits;
    int n = 0;
    if (flags & StateMoveTo) {
        n = static_cast<int>(Field(window, used, 5));
        used += 5 + 2 * n;
    }
    if (flags & StateLineStyle) used += lineBits;
    if (used > MovieBits::PeekBits) return false;
    if (flags & StateMoveTo) {
        penX = n == 0 ? 0 : SignedField(window, 1 + StyleChangeFlagBits + 5, n);
        penY = n == 0 ? 0 : SignedField(window, 1 + StyleChangeFlagBits + 5 + n, n);
    }
    if (flags & StateLineStyle) {
        edge.LineStyle = static_cast<std::uint16_t>(Field(window, used - lineBits, lineBits));
    }
    edge.NewPath = true;
    bits.Skip(used);
    return true;
}

std::string ShapeReader::ReadRecords(int fillBits, int lineBits) {
    std::int64_t penX = 0;
    std::int64_t penY = 0;
    ShapeEdge edge;  // carries the styles in force and whether a new path begins
    for (;;) {
        if (bits.Failed()) return CutShort();
        if (std::int32_t dx = 0, dy = 0; ReadStraightEdgeAtOnce(dx, dy)) {
            edge.Curved = false;
            edge.ToX = PenCoordinate(penX + dx);
            edge.ToY = PenCoordinate(penY + dy);
            if (const char* error = AddEdge(edge, penX, penY); error != nullptr) return error;
            edge.NewPath = false;
            continue;
        }
        if (ReadMoveAtOnce(lineBits, edge, penX, penY)) continue;
        if (bits.Bits(1) != EdgeRecord) {
            const std::uint32_t flags = bits.Bits(StyleChangeFlagBits);
            if (flags == EndShapeFlags) break;
            edge.NewPath = true;
            if (flags & StateMoveTo) {
                const int n = static_cast<int>(bits.Bits(5));
                penX = bits.SignedBits(n);
                penY = bits.SignedBits(n);
            }
            if (flags & StateFillStyle0)
                edge.FillStyle0 = static_cast<std::uint16_t>(bits.Bits(fillBits));
            if (flags & StateFillStyle1)
                edge.FillStyle1 = static_cast<std::uint16_t>(bits.Bits(fillBits));
            if (flags & StateLineStyle)
                edge.LineStyle = static_cast<std::uint16_t>(bits.Bits(lineBits));
            if (flags & StateNewStyles) {
                // New tables: the choices of this same record refer to them.
                if (!(flags & StateFillStyle0)) edge.FillStyle0 = 0;
                if (!(flags & StateFillStyle1)) edge.FillStyle1 = 0;
                if (!(flags & StateLineStyle)) edge.LineStyle = 0;
                shape.Groups.back().EndEdge = shape.Edges.size();
                StyleGroup& group = shape.Groups.emplace_back();
                group.FirstEdge = shape.Edges.size();
                if (std::string error = ReadStyles(group); !error.empty()) return error;
                const std::uint8_t styleBits = bits.U8();
                fillBits = styleBits >> 4;
                lineBits = styleBits & 0x0F;
            }
            continue;
        }
        const bool straight = bits.Bits(1) == StraightEdge;
        const int n = static_cast<int>(bits.Bits(4)) + 2;
        edge.Curved = !straight;
        if (straight) {
            std::int32_t dx = 0;
            std::int32_t dy = 0;
            if (bits.Bits(1) == GeneralLine) {
                dx = bits.SignedBits(n);
                dy = bits.SignedBits(n);
            } else if (bits.Bits(1) == VerticalLine) {
                dy = bits.SignedBits(n);
            } else {
                dx = bits.SignedBits(n);
            }
            edge.ToX = PenCoordinate(penX + dx);
            edge.ToY = PenCoordinate(penY + dy);
        } else {
            edge.ControlX = PenCoordinate(penX + bits.SignedBits(n));
            edge.ControlY = PenCoordinate(penY + bits.SignedBits(n));
            edge.ToX = PenCoordinate(std::int64_t{edge.ControlX} + bits.SignedBits(n));
            edge.ToY = PenCoordinate(std::int64_t{edge.ControlY} + bits.SignedBits(n));
        }
        if (const char* error = AddEdge(edge, penX, penY); error != nullptr) return error;
        edge.NewPath = false;
    }
    shape.Groups.back().EndEdge = shape.Edges.size();
    return {};
}

std::string ShapeReader::Read() {
    shape.Edges.reserve(std::min(edgesLeft, bits.BytesLeft() / ReservedBytesPerEdge));
    shape.Id = bits.U16();
    shape.Bounds = ReadRect(bits);
    StyleGroup& group = shape.Groups.emplace_back();
    if (std::string error = ReadStyles(group); !error.empty()) return error;
    const std::uint8_t styleBits = bits.U8();
    if (bits.Failed()) return CutShort();
    return ReadRecords(styleBits >> 4, styleBits & 0x0F);
}

}  // namespace

std::string ReadShapeTag(int code, std::span<const std::uint8_t> body, std::size_t& edgesLeft,
                         MovieShape& shape) {
    ShapeReader reader{code, MovieBits(body), edgesLeft, shape};
    return reader.Read();
}

}  // namespace nubiro
