#pragma once

// What the cadastre tests share: a service variant made current in the
// shared settings manager for one test, and a stand-in of the Java runtime
// first on the search path that runs the "jar" it is given as a shell
// script, so that each test writes the client it needs.

#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkisschnittstelle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qz::test {

// A variant with settings of the test's own, current for the test's life.
class AlkisVariante
{
public:
    explicit AlkisVariante(int art = 0, const QString &kuerzel = QStringLiteral("AED"))
        : variante(art, kuerzel, QStringLiteral("3A-Schnittstelle"), QStringLiteral("1.1.1"),
                   QStringLiteral("AlkisEinstellungen"))
    {
        GetAlkisEinstellungenManager()->Zuruecksetzen();
        variante.Einstellungen = std::make_unique<TAlkisEinstellungen>();
        TAlkisEinstellungen &e = *variante.Einstellungen;
        e.SERVER_URL = QStringLiteral("https://alkis.example/dienst");
        e.SERVER_BENUTZER = QStringLiteral("gaa");
        e.SERVER_PASSWORT = QStringLiteral("geheim");
        e.REQUEST_ID = QStringLiteral("A-17");
        e.PROFILE_ID = QStringLiteral("Profil1");
        e.KOORD_SYSTEM = QStringLiteral("urn:adv:crs:ETRS89_UTM32");
        e.KOORD_SELEKTION = QStringLiteral("AP_PTO");
        e.LAENDERKENNUNG = QStringLiteral("05");
        GetAlkisEinstellungenManager()->Setze_Schnittstelle(&variante);
    }
    ~AlkisVariante() { GetAlkisEinstellungenManager()->Zuruecksetzen(); }

    TAlkisEinstellungen &e() { return *variante.Einstellungen; }

    TAlkisSchnittstelle variante;
};

// The stand-in Java runtime and the program folder with alkis/ALKIS.jar.
class JavaAttrappe
{
public:
    JavaAttrappe()
        : m_altPfad(qgetenv("PATH"))
    {
        QDir(bin()).mkpath(QStringLiteral("."));
        schreiben(bin() + QStringLiteral("/java"), "#!/bin/sh\n"
                                                   "# stand-in of the Java runtime: the jar is a shell script\n"
                                                   "[ \"$1\" = \"-jar\" ] || exit 2\n"
                                                   "jar=$2\n"
                                                   "shift 2\n"
                                                   "exec /bin/sh \"$jar\" \"$@\"\n");
        qputenv("PATH", (bin() + QStringLiteral(":")).toUtf8() + m_altPfad);
        QDir(programmordner()).mkpath(QStringLiteral("alkis"));
    }
    ~JavaAttrappe() { qputenv("PATH", m_altPfad); }

    QString bin() const { return m_dir.path() + QStringLiteral("/bin"); }
    QString programmordner() const { return m_dir.path() + QStringLiteral("/programm"); }
    QString jar() const { return programmordner() + QStringLiteral("/alkis/ALKIS.jar"); }
    // where the client notes its arguments and a copy of the request
    QString argumente() const { return m_dir.path() + QStringLiteral("/argumente.txt"); }
    QString anfragekopie() const { return m_dir.path() + QStringLiteral("/anfrage.xml"); }

    // The client: notes its arguments, keeps a copy of the request and
    // runs the body ("$anfrage", "$ausgabe", "$status" are set).
    void client(const QString &rumpf)
    {
        schreiben(jar(),
                  QStringLiteral("printf '%s\\n' \"$@\" > '%1'\n"
                                 "[ \"$1\" = testconnection ] || [ \"$1\" = testconnectioninfoservice ] && shift\n"
                                 "anfrage=$1\nausgabe=$2\nstatus=\"${2%_output.xml}_output_status.xml\"\n"
                                 "cp \"$anfrage\" '%2'\n")
                          .arg(argumente(), anfragekopie())
                      + rumpf);
    }
    // A client that answers with the status word and message, and for a
    // search with the answer document (when given).
    void antwortet(const QString &status, const QString &meldung = QString(), const QString &antwort = QString(),
                   bool test = false)
    {
        QString rumpf;
        const QString ziel = test ? QStringLiteral("$ausgabe") : QStringLiteral("$status");
        rumpf += QStringLiteral("cat > \"%1\" <<'ENDE'\n<?xml version=\"1.0\"?>\n<Ergebnis><Status status=\"%2\">%3"
                                "</Status></Ergebnis>\nENDE\n")
                     .arg(ziel, status, meldung);
        if (!antwort.isEmpty())
            rumpf += QStringLiteral("cat > \"$ausgabe\" <<'ENDE'\n%1\nENDE\n").arg(antwort);
        client(rumpf);
    }

    static void schreiben(const QString &datei, const QString &text)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_altPfad;
};

} // namespace qz::test
