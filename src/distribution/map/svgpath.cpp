/*
 * Turns the text of an SVG path into a QPainterPath in one pass from left to right. A cursor over
 * the text hands out command letters and numbers, while the parse loop keeps the drawing state:
 * the current point, the start of the subpath and the last control point, in absolute coordinates.
 * A letter stays in force for as long as a number follows it. Malformed text ends in an exception,
 * so a half-read path is never returned.
 */
#include "distribution/map/svgpath.h"

#include <QString>
#include <stdexcept>

namespace distribution {

namespace {

class PathReader {
public:
    // Holds a view, not a copy: the text must outlive the reader.
    explicit PathReader(QStringView data) : data_(data) {}

    void skipSeparators()
    {
        while (at_ < data_.size() && (data_[at_].isSpace() || data_[at_] == u','))
            ++at_;
    }
    bool atEnd()
    {
        skipSeparators();
        return at_ >= data_.size();
    }
    bool nextIsNumber()
    {
        skipSeparators();
        if (at_ >= data_.size())
            return false;
        const QChar c = data_[at_];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }
    // Call only after atEnd() has returned false, because the character is read without a bounds
    // check.
    QChar command()
    {
        skipSeparators();
        const QChar c = data_[at_];
        if (!c.isLetter())
            fail();
        ++at_;
        return c;
    }
    double number()
    {
        skipSeparators();
        const qsizetype start = at_;
        if (at_ < data_.size() && (data_[at_] == u'-' || data_[at_] == u'+'))
            ++at_;
        bool seenDot = false;
        while (at_ < data_.size() && (data_[at_].isDigit() || (data_[at_] == u'.' && !seenDot))) {
            seenDot = seenDot || data_[at_] == u'.';
            ++at_;
        }
        if (at_ < data_.size() && (data_[at_] == u'e' || data_[at_] == u'E')) {
            ++at_;
            if (at_ < data_.size() && (data_[at_] == u'-' || data_[at_] == u'+'))
                ++at_;
            while (at_ < data_.size() && data_[at_].isDigit())
                ++at_;
        }
        bool ok = false;
        const double value = data_.sliced(start, at_ - start).toDouble(&ok);
        if (!ok)
            fail();
        return value;
    }
    QPointF point() { const double x = number(); return {x, number()}; }
    [[noreturn]] void fail() const
    {
        throw std::invalid_argument("dati del tracciato SVG non validi alla posizione " + std::to_string(at_));
    }

private:
    QStringView data_;
    qsizetype at_ = 0;
};

} // namespace

QPainterPath parseSvgPathData(QStringView data)
{
    PathReader in(data);
    QPainterPath path;
    QPointF current;
    QPointF subpathStart;
    QPointF lastControl; // of the previous curve, for the smooth forms
    QChar previous;
    while (!in.atEnd()) {
        const QChar cmd = in.command();
        const bool relative = cmd.isLower();
        const QChar kind = cmd.toUpper();
        // Captures current by reference, so a relative point is measured from where the segment
        // starts. The branches for curves must therefore read all their points before they move
        // current: from (10,10), "c 1 0 2 0 3 0" ends at (13,10), not further on.
        auto at = [&](QPointF p) { return relative ? current + p : p; };
        if (kind == u'Z') {
            path.closeSubpath();
            // A relative command after the close is measured from the start of the subpath.
            current = subpathStart;
            previous = kind;
            continue;
        }
        bool first = true;
        // Runs at least once, so a drawing letter without arguments fails in number() instead of
        // being skipped.
        do {
            if (kind == u'M') {
                current = at(in.point());
                if (first) {
                    path.moveTo(current);
                    subpathStart = current;
                } else {
                    path.lineTo(current); // further pairs of a move are lines
                }
            } else if (kind == u'L') {
                current = at(in.point());
                path.lineTo(current);
            } else if (kind == u'H') {
                const double x = in.number();
                current.setX(relative ? current.x() + x : x);
                path.lineTo(current);
            } else if (kind == u'V') {
                const double y = in.number();
                current.setY(relative ? current.y() + y : y);
                path.lineTo(current);
            } else if (kind == u'C' || kind == u'S') {
                const bool smooth = kind == u'S';
                const bool follows = previous == u'C' || previous == u'S';
                // The mirrored control point is already absolute and must not pass through at().
                // With current (10,0) and lastControl (8,3) it is (12,-3); when no cubic came
                // before, it is the current point itself.
                const QPointF c1 = smooth ? (follows ? 2 * current - lastControl : current) : at(in.point());
                const QPointF c2 = at(in.point());
                const QPointF end = at(in.point());
                path.cubicTo(c1, c2, end);
                lastControl = c2;
                current = end;
            } else if (kind == u'Q' || kind == u'T') {
                const bool smooth = kind == u'T';
                const bool follows = previous == u'Q' || previous == u'T';
                const QPointF c = smooth ? (follows ? 2 * current - lastControl : current) : at(in.point());
                const QPointF end = at(in.point());
                path.quadTo(c, end);
                // The control point is kept even when it was itself mirrored, so each T in a chain
                // reflects the one before it.
                lastControl = c;
                current = end;
            } else if (kind == u'A') {
                for (int i = 0; i < 5; ++i)
                    in.number(); // radii, rotation and flags: not needed for a straight end
                current = at(in.point());
                path.lineTo(current);
            } else {
                in.fail();
            }
            // Set within the loop so that the second group of a repeated S or T finds a curve
            // before it.
            previous = kind;
            first = false;
        } while (in.nextIsNumber());
    }
    return path;
}

} // namespace distribution
