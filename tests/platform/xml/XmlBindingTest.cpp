/*
 * Reads XML text into plain records and writes records back, checking both directions and the
 * errors between them. Each record type lists its element names in DescribeXml, and the reader and
 * writer both work from that list. Reading parses the text, checks the root name and fills the
 * fields; writing builds an element tree, turns it into ASCII and puts it in a file through a
 * temporary one beside it. Failures come back as a status whose message tells where the trouble
 * lies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/xml/XmlBinding.h"

namespace {

// Shaped like the game's mission definitions.
struct TestMission {
    // An optional array keeps "no such element" apart from an array with entries; repeated
    // elements of one name fill it.
    std::optional<std::vector<std::string>> objective;
    std::optional<std::vector<std::string>> instructions;
    // An absent text and an empty one are different values here: a missing element gives nullopt,
    // `<mission2/>` gives "".
    std::optional<std::string> mission1, mission2;
    // Plain integers have no absent state, so a missing element reads as 0 and cannot be told from
    // a written 0.
    int32_t clear1 = 0, xp1 = 0;
    std::optional<std::vector<int32_t>> bonus;

    static void DescribeXml(XmlSchema<TestMission>& xml) {
        xml.Texts("objective", &TestMission::objective);
        xml.Texts("instructions", &TestMission::instructions);
        xml.Text("mission1", &TestMission::mission1);
        xml.Text("mission2", &TestMission::mission2);
        xml.Int("clear1", &TestMission::clear1);
        xml.Int("xp1", &TestMission::xp1);
        xml.Ints("bonus", &TestMission::bonus);
    }
    // The defaulted comparison covers every member, so a field added to the record but left out of
    // DescribeXml makes the round-trip test fail once that test gives it a value.
    friend bool operator==(const TestMission&, const TestMission&) = default;
};

struct TestHeader {
    std::optional<std::string> title;
    static void DescribeXml(XmlSchema<TestHeader>& xml) { xml.Text("title", &TestHeader::title); }
    friend bool operator==(const TestHeader&, const TestHeader&) = default;
};

// The root record. Record binds a single child element, Records a repeated one, and the names are
// matched with their capitals.
struct TestMissions {
    std::optional<TestHeader> header;
    std::optional<std::vector<TestMission>> mission;
    static void DescribeXml(XmlSchema<TestMissions>& xml) {
        xml.Record("Header", &TestMissions::header);
        xml.Records("Mission", &TestMissions::mission);
    }
    friend bool operator==(const TestMissions&, const TestMissions&) = default;
};

// One "Missions" is the root name to insist on and the other labels the document in error
// messages; the tests look for both uses.
XmlResult<TestMissions> Read(std::string_view text) {
    return ReadXml<TestMissions>(text, "Missions", "Missions");
}

// The two objectives are split by other elements, and xp1 comes before clear1 although the schema
// lists them the other way round. Fields must therefore be matched by name, with order kept among
// elements of the same name.
TEST(XmlBinding, RepeatedElementsWithoutAWrapperReadInDocumentOrderByName) {
    XmlResult<TestMissions> read = Read(R"(<?xml version="1.0" encoding="utf-8"?>
<Missions>
  <Mission>
    <xp1>30</xp1>
    <objective>Find the gate</objective>
    <mission1>Survive</mission1>
    <unknown>ignored</unknown>
    <objective>Kill 5 zombies</objective>
    <instructions>Tap to shoot</instructions>
    <clear1>2</clear1>
    <bonus>1</bonus><bonus>-2</bonus>
  </Mission>
  <Mission><objective>Second</objective></Mission>
</Missions>)");
    ASSERT_TRUE(read.ok()) << read.status.message();
    ASSERT_TRUE(read.value.mission);
    ASSERT_EQ(read.value.mission->size(), 2u);
    const TestMission& first = (*read.value.mission)[0];
    EXPECT_EQ(first.objective, (std::vector<std::string>{"Find the gate", "Kill 5 zombies"}));
    EXPECT_EQ(first.instructions, (std::vector<std::string>{"Tap to shoot"}));
    EXPECT_EQ(first.mission1, "Survive");
    EXPECT_EQ(first.clear1, 2);
    EXPECT_EQ(first.xp1, 30);
    EXPECT_EQ(first.bonus, (std::vector<int32_t>{1, -2}));
    EXPECT_EQ((*read.value.mission)[1].objective, (std::vector<std::string>{"Second"}));
}

TEST(XmlBinding, MissingElementsReadAbsentOrZeroAndAnEmptyArrayIsWrittenAsNothing) {
    XmlResult<TestMissions> read = Read("<Missions><Mission><mission2/></Mission></Missions>");
    ASSERT_TRUE(read.ok()) << read.status.message();
    const TestMission& mission = read.value.mission->at(0);
    EXPECT_FALSE(mission.objective) << "no objective element: no array";
    EXPECT_FALSE(mission.instructions);
    EXPECT_FALSE(mission.mission1) << "a missing text is absent";
    EXPECT_EQ(mission.mission2, "") << "an empty element is an empty text";
    EXPECT_EQ(mission.clear1, 0);
    EXPECT_FALSE(read.value.header);

    // A root without children leaves the array absent, not present with zero entries.
    EXPECT_FALSE(Read("<Missions/>").value.mission);

    TestMissions written;
    written.mission.emplace(1);
    // An empty array has no element to stand for it, so it reads back as absent; this one
    // distinction does not survive writing.
    written.mission->front().instructions.emplace();  // present but empty
    std::string text = WriteXml(written, "Missions").value;
    EXPECT_EQ(text.find("instructions"), std::string::npos);
    EXPECT_FALSE(Read(text).value.mission->front().instructions);
}

// The text is pasted into the document unescaped, so a case must not contain markup characters.
struct IntCase {
    const char* text;
    std::optional<int32_t> value;  // nullopt: refused
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntCase. Failure messages then show the quoted text.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class StrictIntegers : public testing::TestWithParam<IntCase> {};

TEST_P(StrictIntegers, TakeOnlyAWholeNumberInRangeAndNameTheElementAndLineOtherwise) {
    const IntCase& c = GetParam();
    std::string text = "<Missions>\n<Mission>\n<objective>x</objective>\n<clear1>" +
                       std::string(c.text) + "</clear1>\n</Mission>\n</Missions>";
    XmlResult<TestMissions> read = Read(text);
    if (c.value) {
        ASSERT_TRUE(read.ok()) << read.status.message();
        EXPECT_EQ(read.value.mission->at(0).clear1, *c.value);
    } else {
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.status.message().find("Missions line 4: element \"clear1\" holds \"" +
                                             std::string(c.text) + "\""),
                  std::string::npos)
            << read.status.message();
    }
}

// White space around a number is accepted, but not inside it, and one sign at most. 2147483647 is
// the largest int32_t, so 2147483648 must be refused, not wrapped. An empty element is refused
// too, although a missing one reads as 0.
INSTANTIATE_TEST_SUITE_P(
    XmlBinding, StrictIntegers,
    testing::Values(IntCase{"12", 12}, IntCase{" 7\n", 7}, IntCase{"-3", -3}, IntCase{"+4", 4},
                    IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", INT32_MIN},
                    IntCase{"", std::nullopt}, IntCase{"12a", std::nullopt},
                    IntCase{"1.5", std::nullopt}, IntCase{"0x10", std::nullopt},
                    IntCase{"2147483648", std::nullopt}, IntCase{"+-1", std::nullopt},
                    IntCase{"1 2", std::nullopt}, IntCase{"--1", std::nullopt}));

TEST(XmlBinding, MalformedDocumentsAndAForeignRootAreRefusedWithWhereAndWhy) {
    XmlResult<TestMissions> mismatched = Read("<Missions>\n  <Mission>\n</Missions>");
    ASSERT_FALSE(mismatched.ok());
    EXPECT_NE(mismatched.status.message().find(
                  "Missions is not well-formed XML: Start-end tags mismatch at byte "),
              std::string::npos)
        << mismatched.status.message();
    EXPECT_NE(mismatched.status.message().find("(line 3)"), std::string::npos)
        << mismatched.status.message();

    // In turn: no text, no element, elements left open, and an attribute without a value.
    for (const char* broken :
         {"", "plain text", "<Missions><Mission>", "<Missions a=></Missions>"}) {
        XmlResult<TestMissions> read = Read(broken);
        EXPECT_FALSE(read.ok()) << broken;
        EXPECT_NE(read.status.message().find("Missions"), std::string::npos)
            << read.status.message();
    }

    // This document is well formed, so its root name is the sole reason to refuse it.
    XmlResult<TestMissions> foreign = Read("<Mission></Mission>");
    ASSERT_FALSE(foreign.ok());
    EXPECT_NE(foreign.status.message().find("the root element is \"Mission\", not \"Missions\""),
              std::string::npos);
}

TEST(XmlBinding, TheWriterDeclaresAsciiAndWritesOneQuestionMarkPerForeignCharacter) {
    TestMissions missions;
    missions.mission.emplace(1);
    // The four foreign characters take 2, 3, 2 and 4 bytes in UTF-8, so replacing byte by byte
    // would give eleven question marks instead of four.
    missions.mission->front().objective = {{"Caf\u00e9 \u2013 na\u00efve \U0001F600!"}};
    std::string text = WriteXml(missions, "Missions").value;
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // starts-with check.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"us-ascii\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("<objective>Caf? ? na?ve ?!</objective>"), std::string::npos) << text;
    for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_EQ(missions.mission->front().objective->front(),
              "Caf\u00e9 \u2013 na\u00efve \U0001F600!")
        << "the record in memory keeps every character";
}

// A text can be turned into ASCII, a name cannot ("?" is no name): the writer refuses a name
// that would not read back, and a file keeps what it held.
TEST(XmlBinding, AnElementNameThatWouldNotReadBackIsRefusedNamingIt) {
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "xml-names";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // These cover a foreign letter, no name, a leading digit, a leading hyphen, a space, markup
    // and a question mark.
    for (const char* name : {"a\u00e9", "", "1st", "-dash", "two words", "a<b", "a?"}) {
        XmlElement root;
        root.name = "Missions";
        root.Add(name, "text");
        XmlResult<std::string> text = FormatAsciiXml(root);
        ASSERT_FALSE(text.ok()) << name << " was written as " << text.value;
        EXPECT_NE(text.status.message().find("\"" + std::string(name) + "\""), std::string::npos)
            << text.status.message();
        std::filesystem::path file = folder / "Missions.xml";
        // The temporary stream closes at the end of this statement, so "kept" is in the file
        // before the save is tried.
        std::ofstream(file) << "kept";
        EXPECT_FALSE(SaveAsciiXml(root, file).ok()) << name;
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept") << name;
    }
    // Digits, dots and hyphens are fine after the first character, and an underscore may come
    // first.
    for (const char* name : {"a", "_x", "mission1", "a.b-c", "ns:tag", "Z9"}) {
        XmlElement root;
        root.name = "Missions";
        root.Add(name, "text");
        XmlResult<std::string> text = FormatAsciiXml(root);
        ASSERT_TRUE(text.ok()) << name << ": " << text.status.message();
        XmlResult<XmlElement> back = ParseXml(text.value, "test");
        ASSERT_TRUE(back.ok()) << name << ": " << back.status.message();
        EXPECT_EQ(back.value.children.at(0).name, name);
    }
    std::filesystem::remove_all(folder);
}

TEST(XmlBinding, ToAsciiCountsABrokenSequenceAsOneCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},        {"\xC3\xA9t\xC3\xA9", "?t?"},
        {"\xE2\x82", "?"},    // cut short at the end
        {"\xE2\x82z", "?z"},  // cut short by an ASCII character
        {"\x80\x80", "??"},   // stray continuation bytes
        {"\xF0\x9F\x98\x80", "?"},
    };
    // A cut-off sequence gives one "?" however many of its bytes are present, and the ASCII
    // character that cut it short is kept: E2 82 z becomes "?z". Continuation bytes with no lead
    // byte count one by one.
    for (const auto& [in, out] : cases) EXPECT_EQ(ToAscii(in), out) << in;
}

TEST(XmlBinding, ARecordSurvivesAWriteAndReadBackThroughAFile) {
    TestMissions missions;
    // The angle brackets and the ampersand must be escaped on writing and restored on reading.
    missions.header = TestHeader{"Season <1> & more"};
    TestMission a;
    // Spaces around a text belong to its value, unlike those around an integer.
    a.objective = {{"  padded  ", "Second"}};
    a.instructions = {{"Step one"}};
    a.mission1 = "";
    a.mission2 = "Stars";
    a.clear1 = -7;
    a.xp1 = 2147483647;
    a.bonus = {{3, 4}};
    // The second mission is all defaults, so its absent fields must come back absent.
    missions.mission = {{a, TestMission{}}};

    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "xml-round-trip";
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "Missions.xml";
    // The file already exists, so the write has to replace its contents; text left before or after
    // the new document would spoil the read.
    std::ofstream(file) << "old contents that are much longer than nothing";
    ASSERT_TRUE(WriteXmlFile(missions, "Missions", file).ok());
    XmlResult<TestMissions> back = ReadXmlFile<TestMissions>(file, "Missions");
    ASSERT_TRUE(back.ok()) << back.status.message();
    EXPECT_EQ(back.value, missions);

    // The folder "missing" is never created, so the file cannot be opened for writing there.
    Status unwritable = WriteXmlFile(missions, "Missions", folder / "missing" / "Missions.xml");
    EXPECT_FALSE(unwritable.ok());
    EXPECT_NE(unwritable.message().find("missing/Missions.xml"), std::string::npos);
    XmlResult<TestMissions> unreadable =
        ReadXmlFile<TestMissions>(folder / "absent.xml", "Missions");
    EXPECT_FALSE(unreadable.ok());
    EXPECT_NE(unreadable.status.message().find("absent.xml"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(XmlBinding, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryBehind) {
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "xml-atomic";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "Missions.xml";
    TestMissions missions;
    missions.mission = {{TestMission{}}};
    ASSERT_TRUE(WriteXmlFile(missions, "Missions", file).ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "Missions.xml.tmp"));
    // The expected text is formatted in memory, so the comparison below also ties the file's
    // contents to what the formatter gives.
    std::string before = FormatAsciiXml(UnbindXml(missions, "Missions")).value;

    // The new text cannot be written beside the file: the old one must stay as it was.
    std::filesystem::create_directories(folder / "Missions.xml.tmp");
    // The extra mission makes the new text differ from the old, so a write that got through would
    // show. A directory now holds the temporary file's name, which keeps a file from being opened
    // there.
    missions.mission->push_back(TestMission{});
    EXPECT_FALSE(WriteXmlFile(missions, "Missions", file).ok());
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
    std::filesystem::remove_all(folder);
}

}  // namespace
