#pragma once
// A text file read the way the runtime reads text files, which the question books rely on:
// - ReadInteger skips white space (blanks, tabs, control characters, line ends), then reads up to
//   the next white space, line end or end of file and converts it as StrToInt would. Anything but
//   a number, and a number outside the 32-bit range, raises EInOutError 106 "Invalid numeric
//   input". White space up to the end of the file reads as 0.
// - Readln(S) gives the rest of the current line and moves to the next one. Lines end in LF or
//   CR LF; a CR anywhere else is dropped from the text. Lines may be of any length.
// - A byte 26 (Ctrl-Z) ends the file: nothing after it is read.
// - At the end of the file, Readln gives empty strings and ReadInteger 0, without error; Eof says so.
// Opening a file that is missing or cannot be read raises EInOutError with the code of the cause
// (2 "File not found", 5 "Access denied", 3 for a bad path, others "I/O error %d"); reading a file
// that is not open raises 103 "File not open".
//
// The runtime's procedures are free functions over the object:
//   TTextFile F; AssignFile(F, Name); Reset(F); Count := ReadInteger(F); Readln(F); ...
//   Readln(F, S); CloseFile(F);
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Types.h"

class TTextFile {
public:
    TTextFile() = default;
    explicit TTextFile(std::string fileName) : fileName_(std::move(fileName)) {}
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    void AssignFile(std::string fileName);
    // Reads from these bytes instead of a file (Reset then starts at their beginning).
    void AssignMemory(std::string bytes);
    void Reset();
    void CloseFile();
    bool IsOpen() const { return open_; }

    int32_t ReadInteger();
    AnsiString Readln();
    void Readln(AnsiString& line) { line = Readln(); }
    // Skips the rest of the current line.
    void SkipLine();
    bool Eof();
    // True at a line end or at the end of the file.
    bool Eoln();

private:
    int peek();  // next byte, or -1 at the end (a Ctrl-Z is the end)
    void advance() { ++pos_; }
    bool fill();
    void requireOpen() const;

    std::string fileName_;
    std::string memory_;
    bool fromMemory_ = false;
    bool open_ = false;
    bool ended_ = false;  // the source is exhausted or a Ctrl-Z was met
    int fd_ = -1;
    std::vector<char> buffer_;
    size_t pos_ = 0, end_ = 0;
};

void AssignFile(TTextFile& f, std::string fileName);
void Reset(TTextFile& f);
void CloseFile(TTextFile& f);
int32_t ReadInteger(TTextFile& f);
void Read(TTextFile& f, int32_t& value);
void Readln(TTextFile& f, AnsiString& line);
void Readln(TTextFile& f);
void Readln(TTextFile& f, int32_t& value);
bool Eof(TTextFile& f);
bool Eoln(TTextFile& f);
