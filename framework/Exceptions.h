#pragma once
// The runtime's exception classes. Failures travel as exceptions with an English message; nothing
// in the game catches them, so they end the current event and reach the application's error
// report, which shows Message(). EAbort is the silent one: the report shows nothing for it.
//
// Every class takes either a message or a format and its arguments (the CreateFmt form):
//   throw EConvertError(Format("'%s' is not a valid integer value", {S}));
//   throw EConvertError("'%s' is not a valid integer value", {S});
//   throw EConvertError::CreateFmt("'%s' is not a valid integer value", {S});
#include <exception>
#include <initializer_list>
#include <string_view>

#include "framework/Format.h"
#include "framework/Types.h"

class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : message_(std::move(message)) {}
    Exception(std::string_view format, std::initializer_list<TVarRec> args) : message_(Format(format, args)) {}
    static Exception CreateFmt(std::string_view format, std::initializer_list<TVarRec> args) {
        return Exception(format, args);
    }

    const AnsiString& Message() const { return message_; }
    void SetMessage(AnsiString message) { message_ = std::move(message); }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    AnsiString message_;
    int helpContext_ = 0;
};

// Declares an exception class that adds nothing but its name (and the CreateFmt form).
#define QUIZ_DECLARE_EXCEPTION(Name, Base)                                                    \
    class Name : public Base {                                                                \
    public:                                                                                   \
        using Base::Base;                                                                     \
        static Name CreateFmt(std::string_view format, std::initializer_list<TVarRec> args) { \
            return Name(format, args);                                                        \
        }                                                                                     \
    }

// Declares an exception class that also has a constructor without arguments giving its standard
// message.
#define QUIZ_DECLARE_EXCEPTION_MSG(Name, Base, DefaultMessage)                                \
    class Name : public Base {                                                                \
    public:                                                                                   \
        using Base::Base;                                                                     \
        Name() : Base(AnsiString(DefaultMessage)) {}                                          \
        static Name CreateFmt(std::string_view format, std::initializer_list<TVarRec> args) { \
            return Name(format, args);                                                        \
        }                                                                                     \
    }

// The silent exception: it ends the event like any other, but the error report stays quiet.
QUIZ_DECLARE_EXCEPTION_MSG(EAbort, Exception, "Operation aborted");
[[noreturn]] void Abort();

// An input/output error with the runtime's error code: 2 file not found, 3 path not found,
// 5 access denied, 100 read beyond end of file, 103 file not open, 106 invalid numeric input,
// other operating-system codes as they come.
class EInOutError : public Exception {
public:
    EInOutError(AnsiString message, int errorCode) : Exception(std::move(message)), errorCode_(errorCode) {}
    // The exception for a code with the runtime's message for it ("File not found", "I/O error 1").
    static EInOutError FromCode(int errorCode);
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};
// The runtime's message for an input/output error code.
AnsiString InOutErrorMessage(int errorCode);

QUIZ_DECLARE_EXCEPTION(EIntError, Exception);
QUIZ_DECLARE_EXCEPTION_MSG(ERangeError, EIntError, "Range check error");
QUIZ_DECLARE_EXCEPTION_MSG(EIntOverflow, EIntError, "Integer overflow");
QUIZ_DECLARE_EXCEPTION_MSG(EDivByZero, EIntError, "Division by zero");
QUIZ_DECLARE_EXCEPTION(EMathError, Exception);
QUIZ_DECLARE_EXCEPTION_MSG(EInvalidOp, EMathError, "Invalid floating point operation");
QUIZ_DECLARE_EXCEPTION(EConvertError, Exception);
QUIZ_DECLARE_EXCEPTION_MSG(EOutOfMemory, Exception, "Out of memory");
QUIZ_DECLARE_EXCEPTION_MSG(EOutOfResources, EOutOfMemory, "Out of system resources");
QUIZ_DECLARE_EXCEPTION_MSG(EInvalidCast, Exception, "Invalid class typecast");
QUIZ_DECLARE_EXCEPTION(EInvalidOperation, Exception);
QUIZ_DECLARE_EXCEPTION(EListError, Exception);

QUIZ_DECLARE_EXCEPTION(EStreamError, Exception);
QUIZ_DECLARE_EXCEPTION(EFCreateError, EStreamError);
QUIZ_DECLARE_EXCEPTION(EFOpenError, EStreamError);
QUIZ_DECLARE_EXCEPTION(EFilerError, EStreamError);
QUIZ_DECLARE_EXCEPTION_MSG(EReadError, EFilerError, "Stream read error");
QUIZ_DECLARE_EXCEPTION_MSG(EWriteError, EFilerError, "Stream write error");
QUIZ_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
QUIZ_DECLARE_EXCEPTION(EResNotFound, Exception);

QUIZ_DECLARE_EXCEPTION(EComponentError, Exception);
QUIZ_DECLARE_EXCEPTION(EPropertyError, Exception);
