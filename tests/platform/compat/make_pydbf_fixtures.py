#!/usr/bin/python3
"""Writes small tables with python3-dbf and the values they hold as JSON.

Usage: make_pydbf_fixtures.py OUTDIR

OUTDIR receives the tables (with their memo files) and expected.json:
{table file name: dump}, each dump shaped as dump_table.py prints it. Before
writing expected.json the script reads every table back with python3-dbf and
python3-dbfread and stops with an error when either disagrees, so the
expected values are what two independent readers see.
"""
import datetime
import decimal
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dbf  # noqa: E402
import dump_table  # noqa: E402

LONG_MEMO = ("Raccolto sotto corteccia di faggio, città di Forlì; "
             "determinazione confermata € 12,50 — \"esemplare\" unico.\r") * 6

# Blank values as both readers report them for each type.
BLANK = {"C": "", "M": "", "N": None, "F": None, "L": None, "D": None,
         "T": None, "I": 0, "B": 0.0, "Y": 0.0}


def date(y, m, d):
    return datetime.date(y, m, d)


TABLES = [
    {
        "file": "vfp_mixed.dbf", "type": "vfp", "memo_size": 128,
        "layout": "nome C(20); citta C(30); valore N(10,3); pezzi N(5,0); ok L; data D; "
                "note M; conta I; peso B; prezzo Y; quando T",
        "rows": [
            (False, ("Forlì", "città", 3.25, 12, True, date(2024, 2, 29),
                     "Prima riga\rseconda riga: perché sì", 7, 1.5, decimal.Decimal("12.3456"),
                     datetime.datetime(2020, 1, 2, 3, 4, 5))),
            (True, ("Carabus", "Bolzano", -0.125, 0, False, date(1999, 12, 31),
                    LONG_MEMO, -2147483647, -1234.0625, decimal.Decimal("-922337203685.4775"),
                    datetime.datetime(1970, 1, 1, 0, 0, 0))),
            (False, None),
            (False, ("Ærø ñ ü", "Sant'Agata", 99999.999, -9999, False, date(1900, 1, 1),
                     "", 2147483646, 0.1, decimal.Decimal("0.0001"), datetime.datetime(2099, 12, 31, 23, 59, 59))),
            (True, ("Nebria", "", None, None, None, None, "cancellato", 0, 0.0, 0.0, None)),
        ],
    },
    {
        "file": "vfp_block1.dbf", "type": "vfp", "memo_size": 0,
        "layout": "nome C(10); note M",
        "rows": [
            (False, ("uno", "a")),
            (False, ("due", "")),
            (False, ("tre", LONG_MEMO)),
            (True, ("quattro", "città")),
        ],
    },
    {
        "file": "vfp_block64.dbf", "type": "vfp", "memo_size": 64,
        "layout": "nome C(10); note M; altro M",
        "rows": [
            (False, ("uno", "x" * 56, "y" * 57)),
            (False, ("due", LONG_MEMO, "")),
            (True, ("tre", "", "z")),
        ],
    },
    {
        "file": "fox_memo.dbf", "type": "fp", "memo_size": 64,
        "layout": "genere C(20); n N(8,2); ok L; data D; note M",
        "rows": [
            (False, ("Forlì", 3.25, True, date(2024, 2, 29), "memo\rriga due è")),
            (False, None),
            (True, ("città", -1.5, False, date(2001, 9, 11), LONG_MEMO)),
        ],
    },
    {
        "file": "db3_memo.dbf", "type": "db3", "memo_size": 512,
        "layout": "genere C(20); n N(8,2); ok L; data D; note M",
        "rows": [
            (False, ("Forlì", 3.25, True, date(2024, 2, 29), "memo\rriga due è")),
            (True, ("città", -1.5, False, date(2001, 9, 11), LONG_MEMO)),
            (False, None),
        ],
    },
    {
        "file": "db3_plain.dbf", "type": "db3", "memo_size": 512,
        "layout": "genere C(20); n N(12,4); ok L; data D",
        "rows": [
            (False, ("Forlì", 1234567.1234, True, date(2024, 2, 29))),
            (False, ("perché", 0.0, False, date(2000, 2, 29))),
        ],
    },
]


def expected_dump(table, fixture):
    fields = []
    for name in table.field_names:
        info = table.field_info(name)
        kind = chr(info.field_type) if isinstance(info.field_type, int) else str(info.field_type)
        fields.append({"name": name.lower(), "type": kind, "width": info.length,
                       "decimals": info.decimal})
    active, deleted = [], []
    for is_deleted, values in fixture["rows"]:
        if values is None:
            row = {f["name"]: BLANK[f["type"]] for f in fields}
        else:
            row = {}
            for f, value in zip(fields, values):
                if value is None:
                    row[f["name"]] = BLANK[f["type"]]
                elif f["type"] in ("N", "F", "B", "Y", "I"):
                    row[f["name"]] = float(value) if isinstance(value, decimal.Decimal) else value
                else:
                    row[f["name"]] = dump_table.normalise(f["type"], value)
        (deleted if is_deleted else active).append(row)
    return {"fields": fields, "active": active, "deleted": deleted}


def write_table(outdir, fixture):
    path = os.path.join(outdir, fixture["file"])
    table = dbf.Table(path, fixture["layout"], dbf_type=fixture["type"], codepage="cp1252",
                      memo_size=fixture["memo_size"])
    table.open(dbf.READ_WRITE)
    try:
        for is_deleted, values in fixture["rows"]:
            if values is None:
                table.append()
            else:
                table.append(tuple(values))
            if is_deleted:
                dbf.delete(table[-1])
        return expected_dump(table, fixture)
    finally:
        table.close()


def same(a, b):
    if isinstance(a, float) or isinstance(b, float):
        return a is not None and b is not None and abs(a - b) <= 1e-9 * max(1.0, abs(a))
    return a == b


def check(path, expected):
    for reader in ("dbf", "dbfread"):
        got = (dump_table.dump_with_dbf if reader == "dbf" else dump_table.dump_with_dbfread)(path)
        for part in ("active", "deleted"):
            if len(got[part]) != len(expected[part]):
                raise SystemExit("%s: %s sees %d %s rows, expected %d" % (
                    path, reader, len(got[part]), part, len(expected[part])))
            for i, (g, e) in enumerate(zip(got[part], expected[part])):
                for name, value in e.items():
                    if not same(g.get(name), value):
                        raise SystemExit("%s: %s row %s[%d].%s is %r, expected %r" % (
                            path, reader, part, i, name, g.get(name), value))


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    expected = {}
    for fixture in TABLES:
        expected[fixture["file"]] = write_table(outdir, fixture)
        check(os.path.join(outdir, fixture["file"]), expected[fixture["file"]])
    with open(os.path.join(outdir, "expected.json"), "w", encoding="utf-8") as out:
        json.dump(expected, out, ensure_ascii=False, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
