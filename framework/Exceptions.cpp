#include "framework/Exceptions.h"

void Abort() {
    throw EAbort();
}

AnsiString InOutErrorMessage(int errorCode) {
    switch (errorCode) {
        case 2:
            return "File not found";
        case 3:
            return "Invalid filename";
        case 4:
            return "Too many open files";
        case 5:
            return "Access denied";
        case 100:
            return "Read beyond end of file";
        case 101:
            return "Disk full";
        case 103:
            return "File not open";
        case 104:
            return "File not open for input";
        case 105:
            return "File not open for output";
        case 106:
            return "Invalid numeric input";
        default:
            return Format("I/O error %d", {errorCode});
    }
}

EInOutError EInOutError::FromCode(int errorCode) {
    return EInOutError(InOutErrorMessage(errorCode), errorCode);
}
