/*
 * Derives from a request's kind and file name what the client is called with and what status it
 * should report. The kind must be set before Setze_Dateinamen, which names the files by it.
 */
#include "cadastre/talkisrequest.h"

#include <algorithm>

TAlkisRequest::TAlkisRequest()
{
    Setze_Abruftyp(0);
}

TAlkisRequest::~TAlkisRequest() = default;

void TAlkisRequest::Setze_Abruftyp(quint8 Art)
{
    Abruftyp = Art;
    Erwarteter_Status = Art == 3 || Art == 4 ? QStringLiteral("TESTCONNECTION OK") : QStringLiteral("NO ERRORS");
}

QString TAlkisRequest::Ersetze_Endung(const QString &Datei, const QString &Endung)
{
    const qsizetype punkt = Datei.lastIndexOf(QLatin1Char('.'));
    const qsizetype trenner = std::max(Datei.lastIndexOf(QLatin1Char('/')), Datei.lastIndexOf(QLatin1Char('\\')));
    // A dot before the last separator belongs to a folder: "a.b/datei" gets the ending appended,
    // while "x/12.xml" becomes "x/12_output.xml".
    if (punkt < 0 || punkt < trenner)
        return Datei + Endung;
    return Datei.left(punkt) + Endung;
}

void TAlkisRequest::Setze_Dateinamen(const QString &Anfragedatei)
{
    this->Anfragedatei = Anfragedatei;
    if (Abruftyp == 3 || Abruftyp == 4) {
        Ausgabedatei.clear();
        // A test has no answer file; its status takes the "_output.xml" name that
        // Ermittle_Argumente passes to the client.
        Statusdatei = Ersetze_Endung(Anfragedatei, QStringLiteral("_output.xml"));
        return;
    }
    Ausgabedatei = Ersetze_Endung(Anfragedatei, QStringLiteral("_output.xml"));
    Statusdatei = Ersetze_Endung(Anfragedatei, QStringLiteral("_output_status.xml"));
}

QStringList TAlkisRequest::Ermittle_Argumente() const
{
    QStringList a;
    if (Abruftyp == 3)
        a << QStringLiteral("testconnection");
    else if (Abruftyp == 4)
        a << QStringLiteral("testconnectioninfoservice");
    a << Anfragedatei << Ersetze_Endung(Anfragedatei, QStringLiteral("_output.xml"));
    return a;
}
