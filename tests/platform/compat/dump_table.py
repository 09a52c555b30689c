#!/usr/bin/python3
"""Dumps a dBase-family table as JSON, read by python3-dbf or python3-dbfread.

Usage: dump_table.py dbf|dbfread TABLE.dbf

Output: {"fields": [{"name", "type", "width", "decimals"}...],
         "active": [{field: value}...], "deleted": [{field: value}...]}
Values are normalised the same way for both readers: text with trailing
blanks removed, dates as YYYY-MM-DD, date-times as YYYY-MM-DDTHH:MM:SS.mmm,
numbers as JSON numbers, blank values as null. Hidden fields are left out.
"""
import datetime
import decimal
import json
import sys

SKIPPED_TYPES = {"0", "G", "P", "Q"}


def normalise(kind, value):
    if value is None:
        return "" if kind == "M" else None
    if kind in ("C", "V", "M"):
        if isinstance(value, bytes):
            return None
        return str(value).rstrip(" \0")
    if kind == "L":
        return bool(value)
    if kind == "T":
        return value.strftime("%Y-%m-%dT%H:%M:%S.") + "%03d" % (value.microsecond // 1000)
    if kind == "D":
        return value.isoformat()
    if isinstance(value, decimal.Decimal):
        return float(value)
    if isinstance(value, (int, float)):
        return value
    raise TypeError("unexpected %s value %r" % (kind, value))


def dump_with_dbfread(path):
    import dbfread
    # The encoding comes from the code page mark, which is part of what is checked.
    table = dbfread.DBF(path, char_decode_errors="strict")
    fields = [{"name": f.name.lower(), "type": f.type, "width": f.length,
               "decimals": f.decimal_count}
              for f in table.fields if f.type not in SKIPPED_TYPES]

    def rows(records):
        return [{f["name"]: normalise(f["type"], rec[f["name"].upper()] if f["name"].upper() in rec
                                      else rec[f["name"]])
                 for f in fields} for rec in records]

    return {"fields": fields, "active": rows(table.records), "deleted": rows(table.deleted)}


def dump_with_dbf(path):
    import dbf
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        fields = []
        for name in table.field_names:
            info = table.field_info(name)
            kind = chr(info.field_type) if isinstance(info.field_type, int) else str(info.field_type)
            if kind in SKIPPED_TYPES:
                continue
            fields.append({"name": name.lower(), "type": kind, "width": info.length,
                           "decimals": info.decimal})
        active, deleted = [], []
        for record in table:
            values = {}
            for f in fields:
                value = record[f["name"]]
                if f["type"] == "L" and value is not None and not isinstance(value, bool):
                    value = None if value is dbf.Unknown else bool(value)
                if f["type"] in ("D", "T") and not value:
                    value = None
                elif f["type"] in ("D", "T"):
                    value = value._mx if hasattr(value, "_mx") else value
                    if f["type"] == "D" and hasattr(value, "date") and not isinstance(value, datetime.date):
                        value = value.date()
                values[f["name"]] = normalise(f["type"], value)
            (deleted if dbf.is_deleted(record) else active).append(values)
        return {"fields": fields, "active": active, "deleted": deleted}
    finally:
        table.close()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("dbf", "dbfread"):
        sys.stderr.write(__doc__)
        return 2
    dump = dump_with_dbf if sys.argv[1] == "dbf" else dump_with_dbfread
    json.dump(dump(sys.argv[2]), sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
