#include "coordinates.h"

#include <QLocale>

namespace collection {

bool latitudeAccepted(double latitude) { return latitude <= 90.0; }

bool longitudeAccepted(double longitude) { return longitude <= 179.0; }

std::optional<double> readCoordinate(const QString& typed)
{
    const QString text = typed.trimmed().replace(u',', u'.');
    if (text.isEmpty() || text == u"-" || text == u"." || text == u"-.")
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

double coordinateValue(const QString& text) { return readCoordinate(text).value_or(0.0); }

QString coordinateText(double value)
{
    // A blank is read back by coordinateValue as 0, so the round trip keeps the value.
    return value == 0.0 ? QString() : QString::number(value, 'f', 6);
}

QString copiedCoordinates(double latitude, double longitude)
{
    return QString::number(latitude, 'f', 6) + QStringLiteral(", ") + QString::number(longitude, 'f', 6);
}

namespace {

double partValue(const QString& text) { return coordinateValue(text); }

bool partsInRange(const QString& degrees, const QString& minutes, const QString& seconds, double maxDegrees)
{
    const double d = partValue(degrees), m = partValue(minutes), s = partValue(seconds);
    // The upper limits are inclusive. With 89 degrees allowed, the largest latitude is 89 + 59/60
    // + 59.9/3600, about 89.99997, which stays below 90.
    return d >= 0 && d <= maxDegrees && m <= 59 && s <= 59.9;
}

double decimalDegrees(const QString& degrees, const QString& minutes, const QString& seconds)
{
    // 43 degrees 30 minutes gives 43 + 30/60 = 43.5; blank minutes or seconds add 0.
    return partValue(degrees) + partValue(minutes) / 60.0 + partValue(seconds) / 3600.0;
}

} // namespace

Conversion convert(const Sexagesimal& typed, bool errorShowing)
{
    Conversion result;
    // Only the two degrees boxes are required. The default result already says Closed, so it is
    // returned unchanged.
    if (errorShowing || typed.latDegrees.trimmed().isEmpty() || typed.longDegrees.trimmed().isEmpty())
        return result;
    if (!partsInRange(typed.latDegrees, typed.latMinutes, typed.latSeconds, 89)
        || !partsInRange(typed.longDegrees, typed.longMinutes, typed.longSeconds, 179)) {
        // One bad part rejects both coordinates, and latitude and longitude stay 0.
        result.outcome = Conversion::Outcome::OutOfRange;
        return result;
    }
    result.outcome = Conversion::Outcome::Converted;
    result.latitude = decimalDegrees(typed.latDegrees, typed.latMinutes, typed.latSeconds);
    result.longitude = decimalDegrees(typed.longDegrees, typed.longMinutes, typed.longSeconds);
    return result;
}

} // namespace collection
