#pragma once

#include "core/qzexception.h"

// The failures of the cadastre interface: a refused request, a missing
// folder or client program, settings the request cannot do without, a
// request file that cannot be written, and answers that are missing or
// unreadable. Each carries only its German message; an error status of the
// client program is no exception but a protocol entry.
class EAlkisException : public qz::Exception
{
public:
    using Exception::Exception;
};

#define QZ_ALKIS_AUSNAHME(Name)                                                                                        \
    class Name : public EAlkisException                                                                                \
    {                                                                                                                  \
    public:                                                                                                            \
        using EAlkisException::EAlkisException;                                                                        \
    };

QZ_ALKIS_AUSNAHME(EAlkisInvalidRequestException)
QZ_ALKIS_AUSNAHME(EAlkisPathNotExistException)
QZ_ALKIS_AUSNAHME(EAlkisInvalidSettingsException)
QZ_ALKIS_AUSNAHME(EAlkisSaveRequestException)
QZ_ALKIS_AUSNAHME(EAlkisNoResponseException)
QZ_ALKIS_AUSNAHME(EAlkisInvalidResponseException)
QZ_ALKIS_AUSNAHME(EAlkisParseResponseException)

#undef QZ_ALKIS_AUSNAHME
