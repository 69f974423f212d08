#pragma once
// One LibreOffice run, headless, that converts one document into another format. Every run has
// a profile folder of its own (two runs sharing one fail) and works on a copy of the document
// under a fixed name, so that no name the user gave can reach LibreOffice as an option or be
// read by a shell; the converted file is moved to where the caller wants it. LibreOffice's exit
// code is 0 even when it converted nothing: the file it wrote tells.
//
// The run may take long: call it off the interface thread. A run that is given up (its time is
// over, or the caller asks it to stop) ends LibreOffice and every process it started.

#include <QString>
#include <functional>

enum class OfficeRun {
    kOk,
    kNoOffice,  // LibreOffice is not installed or does not start
    kFailed,    // the document could not be read or written in that format
    kTimedOut,
    kCancelled,
};

// The LibreOffice program, empty when none is installed.
QString FindOffice();

// Asked every few hundredths of a second while LibreOffice runs; true stops the run.
using OfficeStop = std::function<bool()>;

// source converted into format, a LibreOffice output format with or without its filter
// ("pdf", "docx:MS Word 2007 XML"), and written to output (replacing a file there only once
// the conversion succeeded). Nothing is written on any other result.
OfficeRun RunOfficeConversion(const QString& source, const QString& format, const QString& output,
                              int timeoutMs, const OfficeStop& stop = {});
