#pragma once
#include <QString>
#include <optional>

// Coordinates of a lot in decimal degrees, and their conversion from
// degrees, minutes and seconds.
namespace collection {

// No lower bound: southern and western places pass.
bool latitudeAccepted(double latitude);   // up to 90
bool longitudeAccepted(double longitude); // up to 179

// A typed coordinate, wherever it is typed (the entry page, the specimen
// grids, an import): a decimal comma counts as the point; blank (or a lone
// sign or separator) is 0; nullopt when it is no number.
std::optional<double> readCoordinate(const QString& typed);
// The value of a coordinate box, 0 when it holds no number.
double coordinateValue(const QString& text);
// As the boxes show a coordinate: 6 decimals, blank when zero.
QString coordinateText(double value);
// What the copy button puts on the clipboard: "43.500000, 13.250000".
QString copiedCoordinates(double latitude, double longitude);

// The six boxes of the converter, as typed.
struct Sexagesimal {
    QString latDegrees, latMinutes, latSeconds;
    QString longDegrees, longMinutes, longSeconds;
};

struct Conversion {
    enum class Outcome {
        Closed,    // a degrees box empty or the error already shown: nothing converted
        OutOfRange, // a part out of range: the error label is shown
        Converted,
    };
    Outcome outcome = Outcome::Closed;
    double latitude = 0;
    double longitude = 0;
};

// The convert button; errorShowing: the error label is already shown.
Conversion convert(const Sexagesimal& typed, bool errorShowing);

} // namespace collection
