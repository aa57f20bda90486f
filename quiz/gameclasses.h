#pragma once
// The question book and the answer statistics of one topic.
//
// A topic's questions and answers live in two data files in the book's folder, "<n>q.dat" and
// "<n>a.dat" (code page 1251): first the number of entries (white space and empty lines before it
// are skipped, the number ends at the first white space, the rest of its line is ignored), then
// one line per entry, taken whole. Line i of the answer file answers line i of the question file;
// a question and an answer belong together exactly when their Index values are equal.
//
// The statistics keep the current game's and all games' right and wrong answers of one topic; the
// all-games totals live in the user's hive under "\Software\Norvane\Quizarium\<n>\".
#include <cstdint>
#include <vector>

#include "framework/Exceptions.h"
#include "framework/Object.h"
#include "framework/Types.h"

class TTextFile;

QUIZ_DECLARE_EXCEPTION(EBookException, Exception);

struct TEntry {
    int32_t Index = 0;  // 0-based position among the entry lines of its file
    AnsiString Text;    // the line exactly as read
};

class TBook : public TObject {
    QUIZ_CLASS(TBook, TObject);

public:
    // More entries than this in one file is refused as the allocation failure it would be: no
    // topic comes near it, and a damaged count line must not make us reserve gigabytes.
    static constexpr int32_t MaxEntries = 1000000;

    // Path is the data folder and must end with a path delimiter.
    explicit TBook(AnsiString Path);
    ~TBook() override;

    // Loads topic Number, replacing the loaded one. A missing file raises EBookException and keeps
    // the loaded part; any later failure leaves the book with no part loaded.
    void LoadPart(int32_t Number);
    // What LoadPart does once both files are known to exist, over files already assigned (a file
    // or bytes in memory); the book reads and closes them.
    void LoadPartFrom(int32_t Number, TTextFile& QuestionFile, TTextFile& AnswerFile);
    // Copies entry Number of the answers and of the questions out (in that order of parameters).
    void GetEntry(int32_t Number, TEntry& Answer, TEntry& Question) const;
    void Unload();

    int32_t Part() const { return FPart; }
    int32_t Count() const { return FCount; }
    const AnsiString& Path() const { return FPath; }
    const std::vector<TEntry>& Questions() const { return FQuestions; }
    const std::vector<TEntry>& Answers() const { return FAnswers; }

    AnsiString QuestionFileName(int32_t Number) const;
    AnsiString AnswerFileName(int32_t Number) const;

private:
    void Clear();

    std::vector<TEntry> FAnswers;
    std::vector<TEntry> FQuestions;
    int32_t FPart = 0;
    int32_t FCount = 0;
    AnsiString FPath;
};

class TStatistik : public TObject {
    QUIZ_CLASS(TStatistik, TObject);

public:
    TStatistik() = default;
    // Destroying the object saves the topic's totals. Free() does it in BeforeDestruction, where a
    // registry error can still propagate; an object destroyed without Free() saves here and, as a
    // destructor must not throw, reports a failure on stderr.
    ~TStatistik() override;
    void BeforeDestruction() override;

    // Saves the held topic's totals, switches to topic Value (0 = none) and loads its totals; the
    // current-game counts restart at 0.
    void SetPart(int32_t Value);
    void AddTrueAnswer();
    void AddFalseAnswer();
    // Stores 0 for both totals of the held topic at once; the current-game counts stay.
    void ResetTotals();

    int32_t Part() const { return FPart; }
    int32_t CurTrueCount() const { return FCurTrueCount; }
    int32_t CurFalseCount() const { return FCurFalseCount; }
    int32_t GlobalTrueCount() const { return FGlobalTrueCount; }
    int32_t GlobalFalseCount() const { return FGlobalFalseCount; }

    // "\Software\Norvane\Quizarium\<Part>\"
    static AnsiString KeyPath(int32_t Part);

private:
    void SaveTotals(int32_t TrueCount, int32_t FalseCount) const;

    int32_t FPart = 0;
    int32_t FCurTrueCount = 0;
    int32_t FCurFalseCount = 0;
    int32_t FGlobalTrueCount = 0;
    int32_t FGlobalFalseCount = 0;
};
