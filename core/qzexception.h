#pragma once

#include <QString>

#include <stdexcept>

namespace qz {

// Base of the program's own exceptions: a German message for the person in
// front of the screen.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The German text a window shows for an error: a database error's German
// message, an own exception's message, else the error's text.
QString Meldung_Von(const std::exception &e);

// A text that is not the number or date it should be.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// Classic integer conversion: blanks before the number are allowed, nothing
// after it; "$" introduces a hexadecimal number. Raises EConvertError
// "'<text>' ist kein gültiger Integerwert.".
int StrToInt(const QString &text);

// A German number text (see qz::text::strToFloat); anything else, or a value
// that is no finite number, raises EConvertError
// "'<text>' ist kein gültiger Gleitkommawert.".
double StrToFloat(const QString &text);

} // namespace qz
