#pragma once
// Board 1 of the tests that read one board through PBN: dealer North,
// North-South vulnerable, no header and no results list.
// North AK8 A53 A932 QT6, East Q76 KJ2 754 5432, South 94 Q8764 KT6 K97,
// West JT532 T9 QJ8 AJ8 (the trick columns start from West).
#include <string>

namespace boardlark::testing {

// The board's items up to its calls.
inline const std::string kBoardOneItems =
    "qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|n|";

// Its PBN tags up to the result tags.
inline const std::string kBoardOnePbnTags =
    "[Event \"\"]\r\n"
    "[Site \"\"]\r\n"
    "[Date \"\"]\r\n"
    "[Board \"1\"]\r\n"
    "[West \"\"]\r\n"
    "[North \"\"]\r\n"
    "[East \"\"]\r\n"
    "[South \"\"]\r\n"
    "[Dealer \"N\"]\r\n"
    "[Vulnerable \"NS\"]\r\n"
    "[Room \"Open\"]\r\n"
    "[Deal \"S:94.Q8764.KT6.K97 JT532.T9.QJ8.AJ8 AK8.A53.A932.QT6 Q76.KJ2.754.5432\"]\r\n"
    "[Scoring \"IMP\"]\r\n";

}  // namespace boardlark::testing
