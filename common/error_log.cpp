/*
 * Writes error records to the log. The first form builds the whole five-line record as one string
 * and appends it with a single print. The second form takes the number and description from a
 * runtime error. ErrorLog::append chooses the form by the exception's type and turns a failed
 * write into a message, shown at most once for each ErrorLog.
 */
#include "common/error_log.h"
#include "common/paths.h"
#include "runtime/textfile.h"

namespace pellmaris {

void append_error_log(const std::string& log_path, const std::string& procedure_line, int number,
                      const std::string& description, const rt::LocalTime& now)
{
    std::string date_line = "Date: ";
    date_line.append(rt::format_ddmmyy(now)).append("   Time: ").append(rt::time_text(now));
    const std::string record = date_line + "\r\n" + procedure_line + "\r\n" + "Error number = "
        + std::to_string(number) + "\r\n" + "Description  = " + description + "\r\n\r\n";
    rt::TextFile log(log_path, rt::TextFile::Append);
    log.print(record);   // one print: a record the code page cannot hold is not written in part
    log.close();
}

void append_error_log(const std::string& log_path, const std::string& procedure_line,
                      const rt::RuntimeError& error, const rt::LocalTime& now)
{
    append_error_log(log_path, procedure_line, error.number(), error.description(), now);
}

void ErrorLog::append(const std::string& procedure_line, const std::exception& error)
{
    const std::string path = sys_.path(kErrorLogFile);
    try {
        // Any exception that is not an rt::RuntimeError is logged as errInvalidCall, with its
        // what() text as the description.
        if (auto* runtime_error = dynamic_cast<const rt::RuntimeError*>(&error))
            append_error_log(path, procedure_line, *runtime_error, sys_.clock->now());
        else
            append_error_log(path, procedure_line, rt::errInvalidCall, error.what(), sys_.clock->now());
    } catch (const std::exception& failure) {
        // Later failures return silently, so a log that cannot be written costs the user a single
        // message rather than one per error.
        if (failure_told_)
            return;
        failure_told_ = true;
        sys_.MsgBox(std::string(kErrorLogFile) + " could not be written (" + failure.what()
                        + "): errors met in this run may be missing from it.",
                    rt::vbExclamation, rt::AppTitle);
    }
}

} // namespace pellmaris
