#pragma once
#include "random.h"

#include <QString>

namespace data::generator {

// The collection fields of a checklist row.
struct Holding {
    bool inCollection = false;
    QString count; // numero: "3", "12", "+", "++", "+++" or empty
    QString males;
    QString females;
    int offer = 0;
    QString box;  // posiz
    QString note; // collnote, lines joined by carriage returns
};

Holding makeHolding(Random& random, double heldShare);

// Collecting data of a lot.
QString collectingDate(Random& random, int width); // "12/05/2019", a range or a month
QString labelText(Random& random);                  // etichetta, at most 35 characters
QString habitat(Random& random);
QString captureMethod(Random& random);
QString collector(Random& random);

} // namespace data::generator
