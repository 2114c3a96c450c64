// The JSON kind: whole documents for small inputs, the writing of lin text as
// JSON strings, the command line's refusals, and every real file validated
// against the schema and held against the PBN kind and the lin.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "memory_run.h"
#include "run/conversion_run.h"
#include "run_boardlark.h"
#include "test_support.h"
#include "writers/json_text.h"

namespace boardlark {
namespace {

using testing::ReadFileBytes;
using testing::RunBoardlark;
using testing::ScratchDir;

std::string JsonOf(const std::string& lin, int rotation = 0) {
    RunOptions options;
    options.outputKind = OutputKind::kJson;
    options.rotation = rotation;
    return testing::ConvertInMemory(lin, options).text;
}

// Board 1 of a team match: an alert with its explanation, remarks before the
// auction, between calls and after a card, a claim in the middle of the third
// trick. Board 2 (closed room) has no entry in the results list and is passed
// out by its own calls.
const std::string kMatch =
    "vg|Cup \"A\",Venue,I,1,16,Lions,0,Tigers,0|rs|3NN=|pn|Sam,Wes,Nat,Eve,Sue,Wil,Ned,Eva|\n"
    "qx|o1|nt|Good luck|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|n|"
    "mb|1N!|an|15-17|mb|p|nt|thinking|mb|3N|mb|p|mb|p|mb|p|pg||"
    "pc|S6|pc|S4|pc|S2|pc|SA|pc|H3|pc|H2|pc|HQ|pc|H9|nt|nice|pc|DK|pc|D8|mc|9|\n"
    "qx|c1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|n|mb|p|mb|p|mb|p|mb|p|pg||\n";

TEST(JsonWriter, MatchOfTwoRoomsAsOneDocument) {
    EXPECT_EQ(JsonOf(kMatch), R"({"format":"boardlark-json","version":1,"event":{"name":"Cup \"A\"","site":"Venue","teams":{"home":"Tigers","visiting":"Lions"},"scoring":"IMP"},"boards":[
{"label":"1","room":"Open","dealer":"N","vulnerability":"NS","players":{"N":"Nat","E":"Eve","S":"Sam","W":"Wes"},"hands":{"N":{"S":"AK8","H":"A53","D":"A932","C":"QT6"},"E":{"S":"Q76","H":"KJ2","D":"754","C":"5432"},"S":{"S":"94","H":"Q8764","D":"KT6","C":"K97"},"W":{"S":"JT532","H":"T9","D":"QJ8","C":"AJ8"}},"auction":[{"seat":"N","call":"1NT","written":"1N!","alerted":true,"explanation":"15-17"},{"seat":"E","call":"Pass","written":"p","alerted":false,"explanation":null},{"seat":"S","call":"3NT","written":"3N","alerted":false,"explanation":null},{"seat":"W","call":"Pass","written":"p","alerted":false,"explanation":null},{"seat":"N","call":"Pass","written":"p","alerted":false,"explanation":null},{"seat":"E","call":"Pass","written":"p","alerted":false,"explanation":null}],"play":[{"cards":[{"seat":"E","card":"S6"},{"seat":"S","card":"S4"},{"seat":"W","card":"S2"},{"seat":"N","card":"SA"}],"winner":"N"},{"cards":[{"seat":"N","card":"H3"},{"seat":"E","card":"H2"},{"seat":"S","card":"HQ"},{"seat":"W","card":"H9"}],"winner":"S"},{"cards":[{"seat":"S","card":"DK"},{"seat":"W","card":"D8"}],"winner":null}],"claim":{"written":"9","tricks":9},"remarks":[{"text":"Good luck","follows":null,"index":null},{"text":"thinking","follows":"call","index":2},{"text":"nice","follows":"card","index":8}],"result":{"source":"resultsList","entry":"3NN=","passedOut":false,"declarer":"N","contract":"3NT","doubling":"","tricks":9,"scoreNS":600}},
{"label":"1","room":"Closed","dealer":"N","vulnerability":"NS","players":{"N":"Ned","E":"Eva","S":"Sue","W":"Wil"},"hands":{"N":{"S":"AK8","H":"A53","D":"A932","C":"QT6"},"E":{"S":"Q76","H":"KJ2","D":"754","C":"5432"},"S":{"S":"94","H":"Q8764","D":"KT6","C":"K97"},"W":{"S":"JT532","H":"T9","D":"QJ8","C":"AJ8"}},"auction":[{"seat":"N","call":"Pass","written":"p","alerted":false,"explanation":null},{"seat":"E","call":"Pass","written":"p","alerted":false,"explanation":null},{"seat":"S","call":"Pass","written":"p","alerted":false,"explanation":null},{"seat":"W","call":"Pass","written":"p","alerted":false,"explanation":null}],"play":[],"claim":null,"remarks":[],"result":{"source":"workedOut","entry":"P","passedOut":true,"declarer":null,"contract":null,"doubling":null,"tricks":null,"scoreNS":0}}
]}
)");
}

// Output that asks the run to stop once it has been given its first text: the
// run's first board.
class CancellingSink final : public TextSink {
public:
    void Write(std::string_view part) override {
        text += part;
        cancel = true;
    }
    std::string text;
    std::atomic<bool> cancel{false};
};

// A run that stops part-way leaves a document a JSON reader takes: the boards
// written so far, then why the run stopped.
TEST(JsonWriter, AStoppedRunEndsItsDocumentWithItsMessage) {
    CancellingSink sink;
    RunOptions options;
    options.outputKind = OutputKind::kJson;
    options.observer.cancelRequested = &sink.cancel;
    try {
        RunConversion(RunInput::FromText("match.lin", kMatch), sink, options);
        ADD_FAILURE() << "not cancelled";
    } catch (const RunCancelledError& error) {
        EXPECT_EQ(error.boardsWritten(), 1);
    }
    const std::string whole = JsonOf(kMatch);
    const std::string boardOne = whole.substr(0, whole.find(",\n{\"label\":\"1\",\"room\":\"Closed\""));
    EXPECT_EQ(sink.text, boardOne + "\n],\"error\":\"Cancelled\"}\n");
}

TEST(JsonWriter, RunWithoutBoardsIsAnEmptyDocument) {
    EXPECT_EQ(JsonOf("vg|Cup,Venue,I,1,16,,0,,0|\n"),
              "{\"format\":\"boardlark-json\",\"version\":1,\"event\":{\"name\":\"\",\"site\":\"\",\"teams\":null,"
              "\"scoring\":\"IMP\"},\"boards\":[\n]}\n");
}

// A second document after the first would not be JSON: a run asked to
// append writes the file anew.
TEST(JsonWriter, AnAppendingRunStillWritesOneDocument) {
    ScratchDir dir;
    const std::string output = dir.Write("out.json", "earlier text\r\n");
    RunOptions options;
    options.outputKind = OutputKind::kJson;
    options.append = true;
    RunConversion(dir.Write("in.lin", kMatch), output, options);
    EXPECT_EQ(ReadFileBytes(output), JsonOf(kMatch));
}

// The seat choice does not apply: a run asked to turn the table writes the
// seats as recorded.
TEST(JsonWriter, SeatsAreAsRecordedWhateverTheRotation) {
    const std::string unturned = JsonOf(kMatch);
    for (int rotation = 1; rotation <= 3; ++rotation) EXPECT_EQ(JsonOf(kMatch, rotation), unturned) << rotation;
}

struct StringWriter {
    std::string text;
    void Write(std::string_view part) { text += part; }
};

TEST(JsonText, LinTextBecomesValidUtf8Json) {
    const struct {
        std::string lin;
        std::string json;
    } cases[] = {
        {"plain text", "\"plain text\""},
        {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
        {std::string("tab\tnul\0bell\x07\x1f", 14), "\"tab\\u0009nul\\u0000bell\\u0007\\u001f\""},
        {"caf\xc3\xa9 \xe2\x99\xa0 \xf0\x9f\x82\xa1", "\"caf\xc3\xa9 \xe2\x99\xa0 \xf0\x9f\x82\xa1\""},  // valid UTF-8 kept
        {"caf\xe9", "\"caf\xc3\xa9\""},                                // Latin-1 e acute
        {"\xff\x80", "\"\xc3\xbf\xc2\x80\""},                           // bytes that start or continue nothing
        {"\xc0\xaf", "\"\xc3\x80\xc2\xaf\""},                           // overlong form
        {"\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\xc2\x80\""},               // a surrogate
        {"\xf4\x90\x80\x80", "\"\xc3\xb4\xc2\x90\xc2\x80\xc2\x80\""},   // past U+10FFFF
        {"end \xe2\x99", "\"end \xc3\xa2\xc2\x99\""},                   // cut short by the end
        {"\xe2\x99" "A", "\"\xc3\xa2\xc2\x99" "A\""},                   // cut short by a character
        {"\x7f", "\"\x7f\""},
    };
    for (const auto& c : cases) {
        StringWriter out;
        WriteJsonString(out, c.lin);
        EXPECT_EQ(out.text, c.json) << c.lin;
    }
}

TEST(JsonCommandLine, OptionsTheKindDoesNotTakeAreRefused) {
    ScratchDir dir;
    const std::string input = dir.Write("in.lin", kMatch);
    const struct {
        std::vector<std::string> options;
        std::string error;
    } cases[] = {
        {{"--rotate", "west"},
         "boardlark: --rotate goes with the text, pbn, df, fullhand, onehand, leftdummy, rightdummy, partners-ns, "
         "partners-ew, tourney and teach kinds\n"},
        {{"--rotate", "south"},
         "boardlark: --rotate goes with the text, pbn, df, fullhand, onehand, leftdummy, rightdummy, partners-ns, "
         "partners-ew, tourney and teach kinds\n"},
        {{"--append"},
         "boardlark: --append goes with the text, pbn, df, fullhand, onehand, leftdummy, rightdummy, partners-ns, "
         "partners-ew, tourney and teach kinds\n"},
        {{"--notes"}, "boardlark: --notes goes with the text and pbn kinds\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"convert", "--to", "json", "-o", dir.File("out.json")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(input);
        const testing::Outcome outcome = RunBoardlark(args);
        EXPECT_EQ(outcome.status, 2) << c.options[0];
        EXPECT_EQ(outcome.err, c.error + "Run 'boardlark convert --help' for usage.\n");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.json")));
    const testing::Outcome written = RunBoardlark({"convert", "--to", "json", "-q", "-o", "-", input});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out, JsonOf(kMatch));
}

// One Python process checks every file: the schema, the PBN tags, the lin.
TEST(JsonCorpus, EveryRealFileValidatesAndAgreesWithPbnAndLin) {
    const std::vector<std::string> files = testing::RealCorpusFiles();
    ASSERT_GE(files.size(), 40u);
    ScratchDir dir;
    std::string list;
    for (std::size_t i = 0; i < files.size(); ++i) {
        RunOptions options;
        options.outputKind = OutputKind::kJson;
        const std::string json = dir.File(std::to_string(i) + ".json");
        try {
            RunConversion(files[i], json, options);
        } catch (const InvalidIntegerError& error) {
            continue;  // the checking pass refuses the file for every kind
        }
        options.outputKind = OutputKind::kPbnFile;
        std::string pbn = dir.File(std::to_string(i) + ".pbn");
        try {
            RunConversion(files[i], pbn, options);
        } catch (const InvalidIntegerError&) {
            pbn.clear();  // an entry PBN cannot score: the JSON leaves those values null
        }
        list += files[i] + "\t" + json + "\t" + pbn + "\n";
    }
    const std::string listFile = dir.Write("list.txt", list);
    const std::string script = std::string(BOARDLARK_FIXTURES) + "/../json/check_corpus_json.py";
    const std::string schema = std::string(BOARDLARK_FIXTURES) + "/../../docs/boardlark-json-1.schema.json";
    const std::string report = dir.File("report.txt");
    // Debian's own python, the one that Debian's python3-jsonschema serves.
    const int status = std::system(("/usr/bin/python3 '" + script + "' '" + schema + "' '" + listFile + "' > '" + report + "' 2>&1").c_str());
    EXPECT_EQ(status, 0) << ReadFileBytes(report);
}

}  // namespace
}  // namespace boardlark
