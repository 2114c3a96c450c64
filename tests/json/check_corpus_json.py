#!/usr/bin/python3
"""Checks the JSON kind's output of real lin files, in one process.

Arguments: the schema, then a list file with one line per lin file:
LIN<TAB>JSON<TAB>PBN (PBN empty when the PBN run of that file failed).
Each JSON document must be UTF-8, parse, and validate against the schema.
Its deals, contracts and results must equal the tags of the PBN run; its
calls and cards, taken in order over the whole file, must equal the calls
and cards of the lin itself. Prints each difference; exit status 1 on any.
"""
import json
import re
import sys

from jsonschema import Draft202012Validator

TAG = re.compile(r'^\[(\w+) "(.*)"\]$')
ITEM = re.compile(r'(?:^|\|)(mb|pc|qx|md)\|([^|\r\n]*)')
HAND_RECORD = re.compile(r'^(?:[a-z]{2}\|\|)*pn\|')
LEVELS = "1234567"
STRAINS = "CDHSN"


def pbn_games(path):
    """The tags of each game of a PBN file, in order."""
    games = []
    with open(path, "rb") as f:
        for raw in f.read().split(b"\r\n"):
            match = TAG.match(raw.decode("latin-1"))
            if not match:
                continue
            name, value = match.group(1), match.group(2)
            if name == "Event":
                games.append({})
            games[-1][name] = value.replace('\\"', '"').replace("\\\\", "\\")
    return games


def is_call(value):
    if len(value) >= 2 and value[0] in LEVELS and value[1].upper() in STRAINS:
        return True
    return value[:1].upper() in ("P", "D", "R")


def lin_calls_and_cards(path):
    """The calls before the first card of each board, and every card, in file order.

    A board starts at a board item, or at a line that starts a hand record
    ("pn|" first); its calls are its "mb" items up to its first card. A board
    whose deal is empty ("md||") has no hands to read calls and cards against,
    and no kind lists them: they are left out here too."""
    calls, cards = [], []
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    in_play = skipped = False
    for line in re.split(r"\r\n|\r|\n", text):
        if HAND_RECORD.match(line):
            in_play = skipped = False
        for key, value in ITEM.findall(line):
            if key == "qx":
                in_play = skipped = False
            elif key == "md":
                skipped = value == ""
            elif skipped:
                continue
            elif key == "pc":
                in_play = True
                cards.append(value[:2].upper())
            elif not in_play and is_call(value):
                calls.append(value)
    return calls, cards


def deal_of(board):
    hands = board["hands"]
    return "S:" + " ".join(".".join(hands[seat][suit] for suit in "SHDC") for seat in "SWNE")


def compare_with_pbn(name, boards, games, problems):
    if len(boards) != len(games):
        problems.append(f"{name}: {len(boards)} boards, {len(games)} PBN games")
        return
    for number, (board, game) in enumerate(zip(boards, games), 1):
        result = board["result"]
        passed_out = result is not None and result["passedOut"]
        expected = {"Deal": deal_of(board), "Score": "NS " + ("" if result is None else str(result["scoreNS"]))}
        if not passed_out:
            expected["Declarer"] = "" if result is None else result["declarer"] or ""
            expected["Contract"] = "" if result is None else result["contract"] or ""
            expected["Result"] = "" if result is None or result["tricks"] is None else str(result["tricks"])
        for tag in ("Declarer", "Contract", "Result"):
            if passed_out and tag in game:
                problems.append(f"{name} board {number}: PBN has {tag} for a passed-out board")
        for tag, value in expected.items():
            if game.get(tag) != value:
                problems.append(f"{name} board {number}: {tag} {value!r}, PBN {game.get(tag)!r}")


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    Draft202012Validator.check_schema(schema)
    validator = Draft202012Validator(schema)
    problems = []
    with open(sys.argv[2], encoding="utf-8") as f:
        runs = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    for lin, json_path, pbn in runs:
        with open(json_path, "rb") as f:
            document = json.loads(f.read().decode("utf-8"))
        for error in validator.iter_errors(document):
            problems.append(f"{lin}: {error.json_path}: {error.message}")
        boards = document["boards"]
        if pbn:
            compare_with_pbn(lin, boards, pbn_games(pbn), problems)
        calls, cards = lin_calls_and_cards(lin)
        json_calls = [call["written"] for board in boards for call in board["auction"]]
        json_cards = [card["card"] for board in boards for trick in board["play"] for card in trick["cards"]]
        if json_calls != calls:
            problems.append(f"{lin}: calls differ from the lin's ({len(json_calls)} against {len(calls)})")
        if json_cards != cards:
            problems.append(f"{lin}: cards differ from the lin's ({len(json_cards)} against {len(cards)})")
    for problem in problems:
        print(problem)
    print(f"{len(runs)} files checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
