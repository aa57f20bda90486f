#include "quiz/gameclasses.h"

#include <cstdio>
#include <utility>

#include "framework/ClassBuilder.h"
#include "framework/FileNames.h"
#include "framework/Registry.h"
#include "framework/StringUtils.h"
#include "framework/TextFile.h"

QUIZ_CLASS_INFO(TBook) {}
QUIZ_CLASS_INFO(TStatistik) {}

namespace {

// The count line: the number, then whatever else its line holds is skipped.
int32_t ReadCountLine(TTextFile& F) {
    const int32_t count = ReadInteger(F);
    Readln(F);
    return count;
}

// An array of Count entries numbered 0 .. Count-1 with empty texts.
std::vector<TEntry> NumberedEntries(int32_t Count) {
    if (Count < 0) throw ERangeError();
    if (Count > TBook::MaxEntries)
        throw EOutOfMemory(
            Format("Out of memory: a data file counts %d entries, more than %d", {Count, TBook::MaxEntries}));
    std::vector<TEntry> entries(static_cast<size_t>(Count));
    for (int32_t i = 0; i < Count; ++i) entries[static_cast<size_t>(i)].Index = i;
    return entries;
}

// One line per entry; a file that ends early leaves the remaining texts empty.
void ReadEntryLines(TTextFile& F, std::vector<TEntry>& Entries) {
    for (TEntry& e : Entries) {
        if (Eof(F)) break;
        Readln(F, e.Text);
    }
}

// Wraps as a 32-bit signed counter does, without signed overflow.
int32_t Incremented(int32_t Value) {
    return static_cast<int32_t>(static_cast<uint32_t>(Value) + 1u);
}

const char* const kTrueValue = "TrueAnswersCount";
const char* const kFalseValue = "FalseAnswersCount";

}  // namespace

// ---- TBook -----------------------------------------------------------------------------------------

TBook::TBook(AnsiString Path) : FPath(std::move(Path)) {}

TBook::~TBook() {
    Unload();
}

AnsiString TBook::QuestionFileName(int32_t Number) const {
    return FPath + IntToStr(Number) + "q.dat";
}

AnsiString TBook::AnswerFileName(int32_t Number) const {
    return FPath + IntToStr(Number) + "a.dat";
}

void TBook::LoadPart(int32_t Number) {
    const AnsiString questionName = QuestionFileName(Number);
    const AnsiString answerName = AnswerFileName(Number);
    // The only check made while the loaded part is still intact.
    if (!FileExists(questionName) || !FileExists(answerName))
        throw EBookException("Can't find data files for " + IntToStr(Number) + " part!");
    TTextFile questions, answers;
    AssignFile(questions, questionName);
    AssignFile(answers, answerName);
    LoadPartFrom(Number, questions, answers);
}

void TBook::LoadPartFrom(int32_t Number, TTextFile& QuestionFile, TTextFile& AnswerFile) {
    Unload();
    FPart = Number;
    // A failure from here on closes the files and leaves no part loaded rather than half of one,
    // so nothing can read entries that were never read from the files.
    try {
        Reset(QuestionFile);
        FQuestions = NumberedEntries(ReadCountLine(QuestionFile));
        FCount = static_cast<int32_t>(FQuestions.size());
        ReadEntryLines(QuestionFile, FQuestions);
        CloseFile(QuestionFile);

        // The answers are sized by their own count before the counts are compared, so a negative
        // answer count is a range error like a negative question count.
        Reset(AnswerFile);
        FAnswers = NumberedEntries(ReadCountLine(AnswerFile));
        if (static_cast<int32_t>(FAnswers.size()) != FCount)
            throw EBookException("Number of entrys in question and answer files must be eqval!");
        ReadEntryLines(AnswerFile, FAnswers);
        CloseFile(AnswerFile);
    } catch (...) {
        CloseFile(QuestionFile);
        CloseFile(AnswerFile);
        Clear();
        throw;
    }
}

void TBook::GetEntry(int32_t Number, TEntry& Answer, TEntry& Question) const {
    if (FPart == 0) throw EBookException("You must load a part first!");
    // A negative number is never asked for; it is refused like one past the end.
    if (Number >= FCount || Number < 0) throw EBookException("Can't find entry with number " + IntToStr(Number));
    Answer = FAnswers[static_cast<size_t>(Number)];
    Question = FQuestions[static_cast<size_t>(Number)];
}

void TBook::Unload() {
    if (FPart != 0) Clear();
}

void TBook::Clear() {
    FQuestions.clear();
    FQuestions.shrink_to_fit();
    FAnswers.clear();
    FAnswers.shrink_to_fit();
    FPart = 0;
    FCount = 0;
}

// ---- TStatistik ------------------------------------------------------------------------------------

AnsiString TStatistik::KeyPath(int32_t Part) {
    return "\\Software\\Norvane\\Quizarium\\" + IntToStr(Part) + "\\";
}

TStatistik::~TStatistik() {
    if (FPart == 0) return;
    try {
        SetPart(0);
    } catch (const Exception& e) {
        std::fprintf(stderr, "quizarium: the totals of topic %d were not saved: %s\n", FPart, e.Message().c_str());
    }
}

void TStatistik::BeforeDestruction() {
    SetPart(0);
    TObject::BeforeDestruction();
}

void TStatistik::SaveTotals(int32_t TrueCount, int32_t FalseCount) const {
    // Each access has its own registry object, so no key stays open between operations. A key
    // that cannot be opened leaves none current, and the write then fails with the registry error.
    TRegistry reg;
    reg.OpenKey(KeyPath(FPart), true);
    reg.WriteInteger(kTrueValue, TrueCount);
    reg.WriteInteger(kFalseValue, FalseCount);
}

void TStatistik::SetPart(int32_t Value) {
    FCurTrueCount = 0;
    FCurFalseCount = 0;
    if (FPart != 0) SaveTotals(FGlobalTrueCount, FGlobalFalseCount);
    FPart = Value;
    if (Value != 0) {
        TRegistry reg;
        if (reg.OpenKeyReadOnly(KeyPath(Value))) {
            FGlobalTrueCount = reg.ReadInteger(kTrueValue);
            FGlobalFalseCount = reg.ReadInteger(kFalseValue);
        } else {
            // A topic never saved has no key yet; it is created by the first save.
            FGlobalTrueCount = 0;
            FGlobalFalseCount = 0;
        }
    }
}

void TStatistik::AddTrueAnswer() {
    FCurTrueCount = Incremented(FCurTrueCount);
    FGlobalTrueCount = Incremented(FGlobalTrueCount);
}

void TStatistik::AddFalseAnswer() {
    FCurFalseCount = Incremented(FCurFalseCount);
    FGlobalFalseCount = Incremented(FGlobalFalseCount);
}

void TStatistik::ResetTotals() {
    SaveTotals(0, 0);
    FGlobalTrueCount = 0;
    FGlobalFalseCount = 0;
}
