#pragma once
// The checks of the class login, kept apart from its form.
//
// Passwords are kept as salted slow hashes, "pbkdf2-sha256$<iterations>$<salt>$<hash>"
// (salt and hash in base64), of the word in capitals, as the login compares it.
// A class password still kept in clear text is accepted once and replaced by
// its hash. The master word is a setting: the key "SenhaMestra" of the file
// "login.ini" in the system folder (setting TAVELO_SYSDIR) holds its hash; when
// the key is missing the word the suite always had applies. No word is ever
// shown or logged.
#include <QString>

namespace tavelo {

class BD;

QString hashPassword(const QString& word);
bool isPasswordHash(const QString& stored);
// Whether the typed word matches a stored hash (or, for a clear text, the text), ignoring case.
bool verifyPassword(const QString& typed, const QString& stored);

// The settings file that holds the master word's hash.
QString loginSettingsFile();
bool isMasterWord(const QString& typed);
// The master word's hash as stored (the setting, else the suite's own word's):
// what a class that takes the master word as its password keeps in CL_Senha.
QString masterWordHash();
// Stores a new master word (as its hash); false when the file cannot be written.
bool storeMasterWord(const QString& word);

// The record set through which the class login reads the teachers and the
// passwords; the register opens it afresh before the login shows.
inline const QString kClassesDoLogin = QStringLiteral("rsClasses");

// A class's teacher and password, read through the record set kClassesDoLogin.
class LoginCheck {
 public:
  explicit LoginCheck(BD& bd) : bd_(bd) {}
  QString teacher(qint32 classe);
  // Accepted when the word is the class password or the master word; a class
  // password in clear text is then replaced by its hash.
  bool accept(qint32 classe, const QString& typed);

 private:
  BD& bd_;
};

}  // namespace tavelo
