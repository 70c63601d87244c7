#!/usr/bin/env python3
"""Turns the sources of the product database (tools/base/) into the tables the program reads
(data/Base/Tables/): ";"-separated, UTF-16LE with its byte-order mark, CR LF line ends, a cell
quoted when it holds ";", a double quote or a line break.

The hazard and precautionary statements come from the regulation's French texts
(hpstatements-fr-2025-09-01.json, CC BY 4.0), the products from produits.csv.

Run from anywhere: python3 tools/make_database.py
"""

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "tools", "base")
TABLES = os.path.join(ROOT, "data", "Base", "Tables")

REFERENCE = "hpstatements-fr-2025-09-01.json"
CREDIT = ("textes : règlement (CE) n° 1272/2008 dit CLP, annexes III et IV, version consolidée au "
          "1er septembre 2025, © Union européenne, https://eur-lex.europa.eu, 1998-2025, CC BY 4.0, "
          "extraits par le jeu de données hpstatements (mhchem) ; modifications : indications entre chevrons "
          "omises, apostrophes droites, point final ajouté")
DANGER_HEADER = ["Code", "Mention de danger (%s)" % CREDIT]
PRUDENCE_HEADER = ["Code", "Conseil de prudence (%s ; « … », « / » et « [ ] » marquent ce que la ligne "
                   "du produit précise après « : »)" % CREDIT]
# A table code as the program and its lint read it; "P370+P380+P375[+P378]" is written out by products.
STATEMENT_CODE = re.compile(r"^(H[0-9]{3}[A-Za-z]{0,2}|EUH[0-9]{3}A?|P[0-9]{3})(\+(H|P)[0-9]{3})*$")
# EUH208 names the sensitising substance inside its text, which a hazard row cannot fill in.
LEFT_OUT = {"EUH208"}

PICTOGRAMS = [
    ("GHS01", "Bombe explosant"),
    ("GHS02", "Flamme"),
    ("GHS03", "Flamme au-dessus d'un cercle"),
    ("GHS04", "Bouteille de gaz"),
    ("GHS05", "Corrosion"),
    ("GHS06", "Tête de mort sur deux tibias"),
    ("GHS07", "Point d'exclamation"),
    ("GHS08", "Danger pour la santé"),
    ("GHS09", "Environnement"),
]

# Columns of "Produits CLP.csv" as the program reads them; 0, 4 and 5 are for people.
PRODUCT_HEADER = ["Source", "Numéro", "Nom", "N° CE", "N° CAS", "Remarque", "Pictogrammes",
                  "Mention d'avertissement (1 Attention, 2 Danger)", "Mentions de danger",
                  "Conseils généraux", "Prévention", "Intervention", "Stockage", "Élimination"]
SIGNAL_WORDS = {"": "", "Attention": "1", "Danger": "2"}
# P1xx to P5xx go to columns 9 to 13.
FIRST_PRECAUTION_COLUMN = 9

OLD_REGULATION_HEADER = ["Nom", "Numéro", "", "N° CE", "", "", "Symboles", "Phrases R", "Phrases S"]


def cell(text):
    if any(c in text for c in ';"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def write_table(name, rows):
    text = "".join(";".join(cell(c) for c in row) + "\r\n" for row in rows)
    with open(os.path.join(TABLES, name), "wb") as out:
        out.write(b"\xff\xfe" + text.encode("utf-16-le"))


def read_lines(name):
    with open(os.path.join(SOURCES, name), encoding="utf-8") as source:
        return [line.rstrip("\n") for line in source if line.strip()]


def printed(text):
    """The statement as a label prints it: without the hints to the supplier, one kind of apostrophe,
    ending as a sentence."""
    text = re.sub(r" ?<[^>]*>", "", text).replace("\u2019", "'")
    text = re.sub(r"\s+", " ", text).strip()
    if text[-1].isalnum() or text[-1] == ")":
        text += "."
    return text


def statements():
    """The danger and prudence rows, in the reference's order of codes."""
    with open(os.path.join(SOURCES, REFERENCE), encoding="utf-8") as source:
        reference = json.load(source)
    danger, prudence = [DANGER_HEADER], [PRUDENCE_HEADER]
    for code in reference["codes"]:
        if code in LEFT_OUT or not STATEMENT_CODE.match(code):
            continue
        row = [code, printed(reference["statements"]["latest/fr/" + code])]
        (prudence if code.startswith("P") else danger).append(row)
    return danger, prudence


def precaution_columns(codes):
    columns = [[] for _ in range(5)]
    for token in codes.split("-") if codes else []:
        family = int(token[1]) if len(token) > 1 and token[0] == "P" and token[1].isdigit() else 0
        if not 1 <= family <= 5:
            sys.exit("conseil de prudence hors des familles P1 à P5 : %r" % token)
        columns[family - 1].append(token)
    return ["-".join(c) for c in columns]


def products():
    lines = read_lines("produits.csv")
    edition, _names, data = lines[0], lines[1], lines[2:]
    header = list(PRODUCT_HEADER)
    header[0] = "Source (%s)" % edition
    rows = [header]
    for line in data:
        fields = line.split(";")
        if len(fields) != 10:
            sys.exit("produits.csv : 10 champs attendus : %r" % line)
        number, name, source, ec, cas, note, pictograms, signal, hazards, precautions = fields
        rows.append([source, number, name, ec, cas, note, pictograms, SIGNAL_WORDS[signal], hazards]
                    + precaution_columns(precautions))
    return rows


def main():
    os.makedirs(TABLES, exist_ok=True)
    danger, prudence = statements()
    write_table("Danger.csv", danger)
    write_table("Prudence.csv", prudence)
    write_table("Pictogrammes.csv", [["Code", "Fichier", "Nom"]] +
                [[code, code + ".jpg", name] for code, name in PICTOGRAMS])
    write_table("Produits CLP.csv", products())
    write_table("Produits ancien réglement.csv", [OLD_REGULATION_HEADER])


if __name__ == "__main__":
    main()
