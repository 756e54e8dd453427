/*
 * Runs the entries of the connector library. The public calls pass their arguments as code page
 * 1252 text; Aufrufen finds the Java folder, has the library loaded, hands the resolved entries to
 * a lambda and turns failures into messages. Calls that return a text go through Textaufruf, which
 * copies the text and gives it back inside that same lambda. The object keeps only the library
 * folder and the places to search for Java, so the runtime is looked up anew for each call.
 */
#include "officialstats/common/tcoreconnector.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "officialstats/common/connect_abi.h"
#include "shell/plugins.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProcessEnvironment>

#include <algorithm>
#include <array>
#include <functional>
#include <list>
#include <memory>

namespace {

const QString kBibliothek = QStringLiteral("connect");
// Size of the error buffer; each call passes it to the library next to the buffer.
constexpr int kPuffergroesse = 256;

// Texts of one call in code page 1252 (a character the code page cannot
// hold becomes "?"), kept alive for the call.
class Texte
{
public:
    // The returned pointer is valid as long as this object: a std::list leaves its elements in
    // place when it grows, so several arguments of one call can be converted one after another.
    const char *operator()(const QString &text)
    {
        QByteArray b;
        b.reserve(text.size());
        for (QChar c : text) {
            const int byte = qz::win1252Byte(c);
            b.append(byte < 0 ? '?' : static_cast<char>(byte));
        }
        m_texte.push_back(b);
        return m_texte.back().constData();
    }

private:
    std::list<QByteArray> m_texte;
};

// A null pointer gives a null string, so callers can pass on whatever the library returned.
QString Aus_1252(const char *text)
{
    QString s;
    if (!text)
        return s;
    // The cast keeps bytes from 0x80 up positive where char is signed; 0xE4 would otherwise arrive
    // as -28.
    for (const char *p = text; *p; ++p)
        s.append(qz::win1252Char(static_cast<unsigned char>(*p)));
    return s;
}

void Fehler_Zeigen(const QString &text)
{
    qz::MessageDlg(text, qz::MessageType::Error, qz::DialogButton::Ok);
}

// The error arguments of one call.
struct Fehlerargumente {
    int Flag = 0;
    std::array<char, kPuffergroesse> Puffer {};
    int Groesse = kPuffergroesse;
    QString Text() const
    {
        // One byte longer than the buffer and zeroed, so reading ends even when the library fills
        // all 256 bytes without a terminator.
        std::array<char, kPuffergroesse + 1> t {};
        std::copy(Puffer.begin(), Puffer.end(), t.begin());
        return Aus_1252(t.data());
    }
};

// Why the library in `lib` could not be loaded: the file looked for, and
// where it belongs and who supplies it; a file that is there but does not
// load keeps the loader's reason.
QString Bibliothek_Nicht_Geladen(const QString &lib)
{
    const QString datei = QDir(lib).filePath(QStringLiteral("lib") + kBibliothek + QStringLiteral(".so"));
    const QString kopf = QStringLiteral("DLL konnte nicht geladen werden.\r\n");
    if (QFileInfo::exists(datei)) {
        // Loaded once more just to get errorString(), because the result of Rufe_Auf tells only
        // the kind of failure.
        QLibrary l(datei);
        l.load();
        return kopf + QStringLiteral("Die Verbindungsbibliothek \"") + QDir::toNativeSeparators(datei)
               + QStringLiteral("\" lässt sich nicht laden: ") + l.errorString();
    }
    return kopf + QStringLiteral("Die Verbindungsbibliothek für eSTATISTIK.core \"") + QDir::toNativeSeparators(datei)
           + QStringLiteral("\" fehlt. Die Geschäftsstelle erhält sie mit ihrer Datei \"connect.properties\" von "
                            "ihrem Statistischen Landesamt und legt beide in den Ordner \"")
           + QDir::toNativeSeparators(lib) + QStringLiteral("\" neben dem Programm.");
}

// Loads the library, resolves the entries and runs the call with the Java
// folder; shows every failure. The call returns whether it ran.
bool Aufrufen(const QString &lib, const TCoreConnector::Javasuche &suche, const QList<const char *> &eintraege,
              Fehlerargumente &f,
              const std::function<void(const QList<void (*)()> &, const char *java, Texte &)> &aufruf)
{
    try {
        // Lives outside the lambda, so the converted arguments outlast the library call.
        Texte t;
        // Comes before the loading: without a Java folder the exception goes straight to the catch
        // below and the library is not touched.
        const QString java = TCoreConnector::Lese_JavaHome(suche);
        const qz::plugins::Aufruf ergebnis =
            qz::plugins::Rufe_Auf({lib}, kBibliothek, eintraege, [&](const QList<void (*)()> &e) {
                aufruf(e, t(QDir::toNativeSeparators(java)), t);
                return 1;
            });
        if (ergebnis == qz::plugins::Aufruf::Nicht_Geladen) {
            Fehler_Zeigen(Bibliothek_Nicht_Geladen(lib));
            return false;
        }
        if (ergebnis == qz::plugins::Aufruf::Eintrag_Fehlt) {
            qz::plugins::Zeige_Bibliotheksfehler(ergebnis,
                                                 QStringLiteral("Startfunktion konnte in DLL nicht gefunden werden."));
            return false;
        }
        // A raised flag is shown here, but the call still counts as run. Callers that need to know
        // about success must look at f.Flag as well.
        if (f.Flag != 0)
            Fehler_Zeigen(f.Text());
        return true;
    } catch (const std::exception &e) {
        // Reached for a missing Java runtime as well as for an exception out of the call. The
        // second line stays empty as long as the library has written no error text.
        Fehler_Zeigen(qz::Meldung_Von(e) + QStringLiteral("\r\n") + f.Text());
        return false;
    }
}

// A text the library returned, copied and handed back to it.
QString Uebernehmen(char *text, void (*freigabe)())
{
    // The copy must come first, since the memory behind text is gone once the library has it back.
    // A null text is not handed back.
    const QString s = Aus_1252(text);
    if (text)
        reinterpret_cast<CONNECT_FreeMemory_Fn>(freigabe)(text);
    return s;
}

// A call of an entry that returns a text: the text copied and handed back
// to the library; success when the call ran with the error flag 0. A wait
// window shows `warten` meanwhile (none when empty).
TCoreConnector::Antwort Textaufruf(
    const QString &lib, const TCoreConnector::Javasuche &suche, const char *eintrag, const QString &warten,
    const std::function<char *(void (*)(), Fehlerargumente &, const char *, Texte &)> &aufruf)
{
    Fehlerargumente f;
    TCoreConnector::Antwort a;
    // Held until the function returns, so it also covers the time in which Aufrufen shows an
    // error.
    std::unique_ptr<qz::WaitWindow> fenster;
    if (!warten.isEmpty())
        fenster = qz::Dialogs::current().showWait(warten);
    // The order of the names fixes the indexes in the lambda: e[0] is the entry to call, e[1] the
    // one that frees its text.
    const bool lief = Aufrufen(lib, suche, {eintrag, "CONNECT_FreeMemory"}, f,
                               [&](const QList<void (*)()> &e, const char *java, Texte &t) {
                                   a.Text = Uebernehmen(aufruf(e[0], f, java, t), e[1]);
                               });
    // Both conditions are needed, because lief is also true when the library ran and raised its
    // flag. Text may be filled even then.
    a.Erfolg = lief && f.Flag == 0;
    return a;
}

} // namespace

TCoreConnector::TCoreConnector(const QString &programmordner, Javasuche java)
    : m_lib(QDir(programmordner).filePath(QStringLiteral("lib")))
    , m_java(std::move(java))
{ }

TCoreConnector::Javasuche TCoreConnector::Javasuche::Dieser_Rechner()
{
    // Only the two environment values are read here; Alternative and Jvm_Ordner keep their
    // defaults.
    const QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    Javasuche s;
    s.Java_Home = umgebung.value(QStringLiteral("JAVA_HOME"));
    s.Pfad = umgebung.value(QStringLiteral("PATH"));
    return s;
}

QString TCoreConnector::Eigenschaftsdatei() const
{
    return QDir(m_lib).filePath(QStringLiteral("connect.properties"));
}

// The first hit wins, so the order of the three searches is the order of preference. JAVA_HOME is
// not considered here; Lese_JavaHome deals with it beforehand.
std::optional<QString> TCoreConnector::Finde_Laufzeit(const Javasuche &suche)
{
    // the runtime of a "java" command: its folder's parent once every link
    // is followed (/usr/bin/java -> /etc/alternatives/java -> the runtime's)
    auto von_befehl = [](const QString &befehl) -> std::optional<QString> {
        // Empty for a missing file or a broken link, which rules out such a command.
        const QString echt = QFileInfo(befehl).canonicalFilePath();
        if (echt.isEmpty() || !QFileInfo(echt).isExecutable())
            return std::nullopt;
        const QDir bin = QFileInfo(echt).absoluteDir();
        // A command that lies outside a folder "bin" after all links are followed says nothing
        // about its runtime and is passed over. For example, /usr/lib/jvm/java-17/bin/java passes
        // and yields /usr/lib/jvm/java-17.
        if (bin.dirName() != QLatin1String("bin"))
            return std::nullopt;
        return QFileInfo(bin.absolutePath()).absolutePath();
    };
    // Empty parts are skipped, since they would make "java" a path relative to the current folder.
    for (const QString &ordner : suche.Pfad.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (const auto r = von_befehl(QDir(ordner).filePath(QStringLiteral("java"))))
            return r;
    if (const auto r = von_befehl(suche.Alternative))
        return r;

    // Debian's default runtime first, then the others, newest first
    const QDir jvm(suche.Jvm_Ordner);
    QStringList namen = jvm.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Numeric mode compares runs of digits as numbers, so java-17 ranks above java-8; plain text
    // order would put java-8 higher.
    QCollator zahlen;
    zahlen.setNumericMode(true);
    std::sort(namen.begin(), namen.end(), [&](const QString &a, const QString &b) {
        // If exactly one of the two is "default-java", it goes first; otherwise the names are
        // compared downwards. Equal names give false, as std::sort requires.
        const bool da = a == QLatin1String("default-java"), db = b == QLatin1String("default-java");
        return da != db ? da : zahlen.compare(a, b) > 0;
    });
    // Folders without an executable bin/java are passed over. The path is returned with its links
    // unresolved, so "default-java" stays in it.
    for (const QString &name : namen)
        if (QFileInfo(jvm.filePath(name + QStringLiteral("/bin/java"))).isExecutable())
            return jvm.filePath(name);
    return std::nullopt;
}

QString TCoreConnector::Lese_JavaHome(const Javasuche &suche)
{
    const QString kopf = QStringLiteral("Java RuntimeLib Verzeichnis kann nicht ausgelesen werden.\r\n");
    if (!suche.Java_Home.isEmpty()) {
        // a JAVA_HOME set by hand is taken at its word, and named when wrong
        if (!QFileInfo(suche.Java_Home).isDir())
            throw qz::Exception(kopf + QStringLiteral("Pfad zum Java RuntimeList Verzeichnis ungültig: ")
                                + suche.Java_Home);
        return suche.Java_Home;
    }
    if (const std::optional<QString> ordner = Finde_Laufzeit(suche))
        return *ordner;
    throw qz::Exception(kopf
                        + QStringLiteral("Auf diesem Rechner ist keine Java-Laufzeitumgebung installiert. Bitte lassen "
                                         "Sie das Paket \"default-jre-headless\" installieren (apt-get install "
                                         "default-jre-headless)."));
}

int TCoreConnector::Pruefe_Nachricht(const QString &nachricht)
{
    Fehlerargumente f;
    // Keeps -1 if the lambda is not reached, for instance because the entry is missing.
    int ergebnis = -1;
    const bool lief = Aufrufen(m_lib, m_java, {"CONNECT_Validate"}, f, [&](const auto &e, const char *java, Texte &t) {
        ergebnis = reinterpret_cast<CONNECT_Validate_Fn>(e[0])(&f.Flag, f.Puffer.data(), &f.Groesse, t(nachricht), java,
                                                               t(QDir::toNativeSeparators(m_lib)));
    });
    // A raised error flag does not turn the answer into -1; Aufrufen has shown the error by then
    // and the library's own number is passed on.
    return lief ? ergebnis : -1;
}

TCoreConnector::Antwort TCoreConnector::Erzeuge_Verbindungsdaten(const QString &benutzer, const QString &passwort,
                                                                 bool proxy)
{
    // The name chosen here and the cast in the lambda both depend on proxy and must stay in step,
    // because the proxy entry takes the properties file as an additional argument.
    const char *eintrag = proxy ? "CONNECT_MakeConnectionPropertiesFromIDAndFile" : "CONNECT_MakeConnectionProperties";
    return Textaufruf(m_lib, m_java, eintrag, QString(),
                      [&](void (*e)(), Fehlerargumente &f, const char *java, Texte &t) {
                          const char *lib = t(QDir::toNativeSeparators(m_lib));
                          if (proxy)
                              return reinterpret_cast<CONNECT_MakeConnectionPropertiesFromIDAndFile_Fn>(e)(
                                  &f.Flag, f.Puffer.data(), &f.Groesse, t(benutzer), t(passwort),
                                  t(QDir::toNativeSeparators(Eigenschaftsdatei())), java, lib);
                          return reinterpret_cast<CONNECT_MakeConnectionProperties_Fn>(e)(
                              &f.Flag, f.Puffer.data(), &f.Groesse, t(benutzer), t(passwort), java, lib);
                      });
}

TCoreConnector::Antwort TCoreConnector::Sende_Nachricht(const QString &nachricht, const QString &verbindung)
{
    return Textaufruf(m_lib, m_java, "CONNECT_SendMessageAndGetProtocol", QStringLiteral("Daten werden übersendet."),
                      [&](void (*e)(), Fehlerargumente &f, const char *java, Texte &t) {
                          return reinterpret_cast<CONNECT_SendMessageAndGetProtocol_Fn>(e)(
                              &f.Flag, f.Puffer.data(), &f.Groesse, t(nachricht), t(verbindung), java,
                              t(QDir::toNativeSeparators(m_lib)));
                      });
}

TCoreConnector::Antwort TCoreConnector::Hole_Protokoll(const QString &eingangsstempel, const QString &verbindung)
{
    Antwort a = Textaufruf(m_lib, m_java, "CONNECT_FetchProtocol", QStringLiteral("Protokoll wird abgerufen."),
                           [&](void (*e)(), Fehlerargumente &f, const char *java, Texte &t) {
                               return reinterpret_cast<CONNECT_FetchProtocol_Fn>(e)(
                                   &f.Flag, f.Puffer.data(), &f.Groesse, t(eingangsstempel), nullptr, t(verbindung),
                                   java, t(QDir::toNativeSeparators(m_lib)));
                           });
    // The library may return a text even with its flag raised. It is dropped because
    // Protokoll_Speichern looks only at the text and would store it as a protocol.
    if (!a.Erfolg)
        a.Text.clear();
    return a;
}
