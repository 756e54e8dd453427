#pragma once

// Texts between Qt and UNO: passed as UTF-8.

#include <rtl/ustring.hxx>

#include <QString>

namespace qz::documents {

inline rtl::OUString ou(const QString &text)
{
    const QByteArray u = text.toUtf8();
    return rtl::OUString(u.constData(), u.size(), RTL_TEXTENCODING_UTF8);
}

inline QString qs(const rtl::OUString &text)
{
    const rtl::OString u = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return QString::fromUtf8(u.getStr(), u.getLength());
}

} // namespace qz::documents
