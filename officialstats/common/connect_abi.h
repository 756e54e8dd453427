#pragma once

// The entries of the statistics connector library "connect", which hands
// statistics messages to the electronic reception service of the
// statistics offices. Texts are zero-terminated single-byte strings in
// code page 1252; integers are 32 bits. Every entry but CONNECT_FreeMemory
// takes the three error arguments first: the error flag (set nonzero on
// failure), a buffer of *groesse bytes for a zero-terminated error text,
// and the buffer's size. A text an entry returns stays valid until it is
// handed to CONNECT_FreeMemory of the same loaded library. This header
// needs nothing but a C or C++ compiler, so that a connector can be built
// without the program's sources.

#ifdef __cplusplus
extern "C" {
#endif

// 1 when the message is valid.
typedef int (*CONNECT_Validate_Fn)(int *fehler, char *puffer, int *groesse, const char *nachricht,
                                   const char *javaordner, const char *bibliotheksordner);
// The connection properties.
typedef char *(*CONNECT_MakeConnectionProperties_Fn)(int *fehler, char *puffer, int *groesse, const char *benutzer,
                                                     const char *passwort, const char *javaordner,
                                                     const char *bibliotheksordner);
// The connection properties with the proxy of the properties file.
typedef char *(*CONNECT_MakeConnectionPropertiesFromIDAndFile_Fn)(int *fehler, char *puffer, int *groesse,
                                                                  const char *benutzer, const char *passwort,
                                                                  const char *eigenschaftsdatei, const char *javaordner,
                                                                  const char *bibliotheksordner);
// The reception protocol as XML, or the bare receipt stamp.
typedef char *(*CONNECT_SendMessageAndGetProtocol_Fn)(int *fehler, char *puffer, int *groesse, const char *nachricht,
                                                      const char *verbindung, const char *javaordner,
                                                      const char *bibliotheksordner);
// The reception protocol of a receipt stamp as XML (the second text is
// always null).
typedef char *(*CONNECT_FetchProtocol_Fn)(int *fehler, char *puffer, int *groesse, const char *eingangsstempel,
                                          const char *leer, const char *verbindung, const char *javaordner,
                                          const char *bibliotheksordner);
typedef void (*CONNECT_FreeMemory_Fn)(char *text);

#ifdef __cplusplus
}
#endif
