/*
 * Holds a fixed table of real localities with their region, country, province and coordinates, and
 * hands it out as a read-only span. It has no other logic, so the rules for changing it are those
 * of the table itself.
 */
#include "places.h"

namespace data::generator {
namespace {

// Rows are grouped by region index, from 0 to 19, and each region has at least two, so a search by
// region finds something for every index in that range. The indexes must stay in step with the
// region table and with kSicilia and kSardegna. Places abroad have region -1 and an empty
// province. Coordinates are decimal degrees, north and east positive, so a place west of Greenwich
// has a negative longitude, as in -3.3967. The texts include accented letters and need decoding as
// UTF-8.
const Place kPlaces[] = {
    {0, "ITA", "AO", "Courmayeur", 45.7967, 6.9689},
    {0, "ITA", "AO", "Cogne", 45.6083, 7.3575},
    {1, "ITA", "TO", "Bardonecchia", 45.0786, 6.7036},
    {1, "ITA", "CN", "Limone Piemonte", 44.2011, 7.5769},
    {1, "ITA", "VB", "Macugnaga", 45.9694, 7.9661},
    {2, "ITA", "GE", "Genova", 44.4056, 8.9463},
    {2, "ITA", "IM", "Triora", 43.9936, 7.7639},
    {2, "ITA", "SP", "Portovenere", 44.0503, 9.8336},
    {3, "ITA", "SO", "Bormio", 46.4667, 10.3706},
    {3, "ITA", "BG", "Foppolo", 46.0433, 9.7567},
    {3, "ITA", "VA", "Varese", 45.8206, 8.8250},
    {4, "ITA", "TN", "Predazzo", 46.3117, 11.6017},
    {4, "ITA", "BZ", "Stelvio", 46.5167, 10.5833},
    {5, "ITA", "UD", "Tarvisio", 46.5050, 13.5786},
    {5, "ITA", "PN", "Claut", 46.2683, 12.5150},
    {6, "ITA", "BL", "Cortina d'Ampezzo", 46.5369, 12.1356},
    {6, "ITA", "VR", "Bosco Chiesanuova", 45.6167, 11.0333},
    {7, "ITA", "BO", "Lizzano in Belvedere", 44.1617, 10.8933},
    {7, "ITA", "PR", "Corniglio", 44.4833, 10.0833},
    {8, "ITA", "LU", "Vagli Sotto", 44.1083, 10.2917},
    {8, "ITA", "GR", "Orbetello", 42.4400, 11.2100},
    {8, "ITA", "AR", "Poppi", 43.7958, 11.8200},
    {9, "ITA", "PG", "Norcia", 42.7928, 13.0933},
    {9, "ITA", "TR", "Orvieto", 42.7186, 12.1100},
    {10, "ITA", "AP", "Montemonaco", 42.8983, 13.3303},
    {10, "ITA", "PU", "Frontone", 43.5167, 12.7333},
    {11, "ITA", "RM", "Roma", 41.9028, 12.4964},
    {11, "ITA", "FR", "Guarcino", 41.8267, 13.4100},
    {11, "ITA", "LT", "Sabaudia", 41.3000, 13.0167},
    {12, "ITA", "AQ", "Pescasseroli", 41.8039, 13.7878},
    {12, "ITA", "CH", "Lama dei Peligni", 42.0417, 14.1833},
    {13, "ITA", "IS", "Capracotta", 41.8333, 14.2667},
    {13, "ITA", "CB", "Campobasso", 41.5603, 14.6564},
    {14, "ITA", "NA", "Ercolano", 40.8061, 14.3478},
    {14, "ITA", "SA", "Teggiano", 40.3794, 15.5400},
    {14, "ITA", "AV", "Montella", 40.8433, 15.0178},
    {15, "ITA", "FG", "Monte Sant'Angelo", 41.7083, 15.9617},
    {15, "ITA", "LE", "Otranto", 40.1439, 18.4911},
    {15, "ITA", "BA", "Altamura", 40.8286, 16.5533},
    {16, "ITA", "PZ", "Viggiano", 40.3417, 15.9000},
    {16, "ITA", "MT", "Matera", 40.6664, 16.6044},
    {17, "ITA", "CS", "San Giovanni in Fiore", 39.2603, 16.6964},
    {17, "ITA", "RC", "Santo Stefano in Aspromonte", 38.1667, 15.8333},
    {18, "ITA", "PA", "Castelbuono", 37.9333, 14.0833},
    {18, "ITA", "CT", "Nicolosi", 37.6167, 15.0167},
    {18, "ITA", "ME", "Floresta", 37.9833, 14.9167},
    {19, "ITA", "NU", "Fonni", 40.1186, 9.2533},
    {19, "ITA", "SS", "Alghero", 40.5589, 8.3181},
    {19, "ITA", "CA", "Villasimius", 39.1419, 9.5200},
    {-1, "FRA", "", "Saint-Martin-Vésubie", 44.0686, 7.2564},
    {-1, "CHE", "", "Zermatt", 46.0207, 7.7491},
    {-1, "AUT", "", "Heiligenblut", 47.0392, 12.8436},
    {-1, "SVN", "", "Bovec", 46.3378, 13.5525},
    {-1, "ESP", "", "Sierra Nevada", 37.0956, -3.3967},
    {-1, "GRC", "", "Litochoro", 40.1022, 22.5042},
};

} // namespace

// The table is static, so the span and pointers to its rows remain valid throughout the run. A
// seeded pick by position gives other places once rows are added or moved.
std::span<const Place> places() { return kPlaces; }

} // namespace data::generator
