#!/usr/bin/env python3
"""Writes the demo checklists and lots (carabidae.csv, wcarabidae.csv, collez.csv).

The taxa are kept here in a compact form; the macro-area codes, the world
counterparts of the Italian taxa and the collection names are derived, so the
three files always agree with each other. Run from any folder:
    python3 tools/data/demo/make_demo.py
"""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from demo_taxa import GENERA, SUBGENERA, ITALIAN, WORLD, NOTES, LOTS  # noqa: E402

REGIONS = ["valdao", "piem", "lomb", "trent", "ven", "fvg", "lig", "emilrom", "tosc", "umb",
           "mar", "lazio", "abr", "mol", "camp", "puglia", "basil", "calab", "sic", "sar"]
NORTH = REGIONS[0:7]
SOUTH = REGIONS[7:18]

PRESETS = {
    "ALL": REGIONS,
    "CONT": REGIONS[:18],
    "N": ["valdao", "piem", "lomb", "trent", "ven", "fvg"],
    "NL": NORTH,
    "NE": ["trent", "ven", "fvg"],
    "NW": ["valdao", "piem", "lig"],
    "C": ["emilrom", "tosc", "umb", "mar", "lazio", "abr", "mol"],
    "S": ["camp", "puglia", "basil", "calab"],
    "PEN": SOUTH,
    "APP": ["emilrom", "tosc", "umb", "mar", "lazio", "abr", "mol", "camp", "basil", "calab"],
    "ISL": ["sic", "sar"],
}

IT_FIELDS = (["phylum", "classe", "ordine", "famiglia", "subfam", "tribu", "genere", "autgen",
              "subgen", "autsubg", "specie", "autspec", "subsp", "autsubsp", "endem", "area"]
             + REGIONS + ["nord", "sud", "sicil", "sard", "in_coll", "numero", "in_collm",
                          "in_collf", "offer", "posiz", "collnote", "docum", "selez", "synonim",
                          "waiting"])
W_FIELDS = ["famiglia", "subfam", "tribu", "subtrib", "genere", "subgen", "specie", "subsp",
            "autore", "area", "in_coll", "numero", "in_collm", "in_collf", "offer", "posiz",
            "collnote", "selez", "synonim", "waiting"]
C_FIELDS = ["ordine", "taxon", "stato", "regione", "prov", "localita", "etichetta", "coordlat",
            "coordlong", "ambiente", "cattura", "numero", "data", "legit", "posiz", "notyet"]


def presence(regions_text):
    """'CONT -puglia ?sic' -> {field: '1' | '?'}"""
    out = {}
    for token in regions_text.split():
        if token.startswith("-"):
            for r in PRESETS.get(token[1:], [token[1:]]):
                out.pop(r, None)
        elif token.startswith("?"):
            for r in PRESETS.get(token[1:], [token[1:]]):
                out[r] = "?"
        else:
            for r in PRESETS.get(token, [token]):
                out[r] = "1"
    for r in out:
        if r not in REGIONS:
            raise SystemExit(f"unknown region {r!r} in {regions_text!r}")
    return out


def macro_areas(pres):
    def present(fields):
        return any(pres.get(f) == "1" for f in fields)
    return {"nord": "N" if present(NORTH) else "", "sud": "S" if present(SOUTH) else "",
            "sicil": "Si" if pres.get("sic") == "1" else "",
            "sard": "Sa" if pres.get("sar") == "1" else ""}


def split(line, n, required):
    parts = [p.strip() for p in line.split("|")]
    if not required <= len(parts) <= n:
        raise SystemExit(f"expected {required} to {n} fields: {line!r}")
    return parts + [""] * (n - len(parts))


def holding(text):
    """'numero;m;f;offer;posiz' -> collection fields"""
    if not text:
        return {"in_coll": "F", "numero": "", "in_collm": "", "in_collf": "", "offer": "", "posiz": ""}
    numero, males, females, offer, box = (text.split(";") + [""] * 5)[:5]
    return {"in_coll": "T", "numero": numero, "in_collm": males, "in_collf": females,
            "offer": offer, "posiz": box}


def genus_info(genus):
    if genus not in GENERA:
        raise SystemExit(f"genus {genus} missing from GENERA")
    family, subfamily, tribe, subtribe, author = GENERA[genus]
    return family, subfamily, tribe, subtribe, author


def main():
    italian_rows, world_rows, seen = [], [], set()
    held = {}
    for line in ITALIAN.strip().splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        g, sg, sp, asp, ssp, assp, flags, dist, coll = split(line, 9, 8)
        if ssp == "=":
            ssp, assp = sp, asp
        family, subfamily, tribe, subtribe, autgen = genus_info(g)
        autsubg = ""
        if sg:
            autsubg = autgen if sg == g else SUBGENERA[f"{g}/{sg}"]
        pres = presence(dist)
        row = {"phylum": "Arthropoda", "classe": "Insecta", "ordine": "Coleoptera",
               "famiglia": family, "subfam": subfamily, "tribu": tribe, "genere": g,
               "autgen": autgen, "subgen": sg, "autsubg": autsubg, "specie": sp, "autspec": asp,
               "subsp": ssp, "autsubsp": assp, "endem": "T" if "E" in flags else "F",
               "area": "I", "collnote": "", "docum": "", "selez": "F",
               "synonim": "T" if "S" in flags else "F", "waiting": ""}
        row.update({r: pres.get(r, "") for r in REGIONS})
        row.update(macro_areas(pres))
        row.update(holding(coll))
        italian_rows.append(row)
        key = (g, sp, ssp)
        if key in seen:
            raise SystemExit(f"duplicate {key}")
        seen.add(key)
        area = "I" if "E" in flags else ("IM" if "M" in flags else "IE")
        wrow = {"famiglia": family, "subfam": subfamily, "tribu": tribe, "subtrib": subtribe,
                "genere": g, "subgen": sg, "specie": sp, "subsp": ssp,
                "autore": assp if ssp else asp, "area": area, "collnote": "", "selez": "F",
                "synonim": row["synonim"], "waiting": ""}
        wrow.update({k: row[k] for k in ("in_coll", "numero", "in_collm", "in_collf", "offer", "posiz")})
        world_rows.append(wrow)
        name = " ".join(p for p in (g, sp, ssp) if p)
        if name in NOTES:
            row["collnote"] = wrow["collnote"] = NOTES.pop(name)
        if row["in_coll"] == "T":
            held[name] = pres

    if NOTES:
        raise SystemExit(f"notes on unknown taxa: {sorted(NOTES)}")
    for line in WORLD.strip().splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        g, sg, sp, ssp, author, area = split(line, 6, 6)
        if ssp == "=":
            ssp = sp
        family, subfamily, tribe, subtribe, _ = genus_info(g)
        key = (g, sp, ssp)
        if key in seen:
            raise SystemExit(f"duplicate {key}")
        seen.add(key)
        if area not in ("E", "M"):
            raise SystemExit(f"bad area in {line!r}")
        world_rows.append({"famiglia": family, "subfam": subfamily, "tribu": tribe,
                           "subtrib": subtribe, "genere": g, "subgen": sg, "specie": sp,
                           "subsp": ssp, "autore": author, "area": area, "in_coll": "F",
                           "numero": "", "in_collm": "", "in_collf": "", "offer": "", "posiz": "",
                           "collnote": "", "selez": "F", "synonim": "F", "waiting": ""})

    lot_rows = []
    for line in LOTS.strip().splitlines():
        taxon, region, field, prov, place, label, lat, lon, habitat, method, count, date, legit, box = split(line, 14, 14)
        if taxon not in held:
            raise SystemExit(f"lot on a taxon not held: {taxon}")
        notyet = "" if held[taxon].get(field) == "1" else "!"
        lot_rows.append({"ordine": "Coleoptera", "taxon": taxon, "stato": "ITA", "regione": region,
                         "prov": prov, "localita": place, "etichetta": label,
                         "coordlat": f"{float(lat):.6f}", "coordlong": f"{float(lon):.6f}",
                         "ambiente": habitat, "cattura": method, "numero": count, "data": date,
                         "legit": legit, "posiz": box, "notyet": notyet})

    for name, fields, rows in (("carabidae.csv", IT_FIELDS, italian_rows),
                               ("wcarabidae.csv", W_FIELDS, world_rows),
                               ("collez.csv", C_FIELDS, lot_rows)):
        with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="") as out:
            writer = csv.DictWriter(out, fieldnames=fields, lineterminator="\n")
            writer.writeheader()
            writer.writerows(rows)
    print(f"carabidae {len(italian_rows)}, wcarabidae {len(world_rows)}, collez {len(lot_rows)}")


if __name__ == "__main__":
    main()
