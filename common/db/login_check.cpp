/*
 * Hashes, checks and stores the login's passwords. derive runs PBKDF2-HMAC-SHA-256 over the
 * capitalised word. hashPassword wraps a fresh random salt and the key in the
 * scheme$iterations$salt$hash text, and verifyPassword splits that text to repeat the derivation,
 * or compares capitalised clear text. The master word's hash comes from login.ini, with a built-in
 * hash when the setting is absent or not in that form. LoginCheck reads a class's row through the
 * BD record set kClassesDoLogin, accepts the class password or the master word, and puts a hash in
 * place of a matched clear-text password.
 */
#include "common/db/login_check.h"

#include "common/util/paths.h"
#include "common/util/util_ambiente.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include "common/db/bd.h"
#include "common/util/paths.h"

namespace tavelo {

namespace {

constexpr int kIterations = 100000;
const QString kScheme = QStringLiteral("pbkdf2-sha256");
const QString& kAlias = kClassesDoLogin;
const QString kMasterKey = QStringLiteral("SenhaMestra");
// The hash of the master word the suite always had; the setting replaces it.
const QString kDefaultMaster = QStringLiteral(
    "pbkdf2-sha256$100000$JYfON/TtxsZNYP8dRZr/0Q==$/LGEodjuLlbFusOJh/G+Ngt6PS7r8BzOVrbOoTvvt2A=");

// PBKDF2 with HMAC-SHA-256 (RFC 8018), written over Qt Core: Qt's own sits in
// Qt Network, whose libraries every program would otherwise load at start-up.
QByteArray pbkdf2Sha256(const QByteArray& secret, const QByteArray& salt, int iterations, int length) {
  QByteArray key;
  QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, secret);
  // Each block starts as the HMAC of the salt and the block's big-endian 32-bit index (block 1 is
  // 00 00 00 01), then is XORed with every further HMAC of the previous output. Blocks are
  // appended until length bytes exist, so derive's 32 bytes take one SHA-256 block.
  for (quint32 bloco = 1; key.size() < length; ++bloco) {
    QByteArray indice(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i) indice[i] = char((bloco >> (8 * (3 - i))) & 0xff);
    hmac.reset();
    hmac.addData(salt);
    hmac.addData(indice);
    QByteArray u = hmac.result();
    QByteArray t = u;
    for (int n = 1; n < iterations; ++n) {
      hmac.reset();
      hmac.addData(u);
      u = hmac.result();
      for (qsizetype i = 0; i < t.size(); ++i) t[i] = char(t[i] ^ u[i]);
    }
    key += t;
  }
  return key.left(length);
}

QByteArray derive(const QString& word, const QByteArray& salt, int iterations) {
  // Capitalising first makes "abc" and "ABC" give the same key, which is how the login ignores
  // case.
  return pbkdf2Sha256(word.toUpper().toUtf8(), salt, iterations, 32);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // OR-ing every XOR makes the time depend on the length only, not on where the first difference
  // lies.
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

QString hashPassword(const QString& word) {
  QByteArray salt(16, Qt::Uninitialized);
  // The 16 bytes are filled as four 32-bit words (16 / 4) from the system's random source.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
  return kScheme + u'$' + QString::number(kIterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
         QString::fromLatin1(derive(word, salt, kIterations).toBase64());
}

bool isPasswordHash(const QString& stored) {
  const QStringList parts = stored.split(u'$');
  // Four $-separated parts, the scheme name first and a positive iteration count second, make a
  // hash; anything else is treated as clear text.
  return parts.size() == 4 && parts[0] == kScheme && parts[1].toInt() > 0;
}

bool verifyPassword(const QString& typed, const QString& stored) {
  // Clear text: both sides are capitalised, so the stored text matches the typed word in any case.
  if (!isPasswordHash(stored)) return sameBytes(typed.toUpper().toUtf8(), stored.toUpper().toUtf8());
  const QStringList parts = stored.split(u'$');
  const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
  const QByteArray hash = QByteArray::fromBase64(parts[3].toLatin1());
  // The iteration count stored with the hash is used rather than kIterations, so a hash made with
  // another count still verifies.
  return sameBytes(derive(typed, salt, parts[1].toInt()), hash);
}

QString loginSettingsFile() {
  return QDir(nativePath(utilAmbiente().PastaSistema())).filePath(QStringLiteral("login.ini"));
}

QString masterWordHash() {
  const QSettings s(loginSettingsFile(), QSettings::IniFormat);
  const QString stored = s.value(kMasterKey).toString();
  // A missing key, or a value not in hash form, falls back to the built-in hash.
  return isPasswordHash(stored) ? stored : kDefaultMaster;
}

bool isMasterWord(const QString& typed) { return verifyPassword(typed, masterWordHash()); }

bool storeMasterWord(const QString& word) {
  // The folder is created first so that the settings file can be written where it does not exist
  // yet.
  QDir().mkpath(QFileInfo(loginSettingsFile()).absolutePath());
  QSettings s(loginSettingsFile(), QSettings::IniFormat);
  s.setValue(kMasterKey, hashPassword(word));
  s.sync();
  // sync writes at once, and its status tells the caller whether the file was written.
  return s.status() == QSettings::NoError;
}

QString LoginCheck::teacher(qint32 classe) {
  return bd_.Pesquisa(QStringLiteral("CL_Cod= ") + QString::number(classe), kAlias, QStringLiteral("CL_Prof"),
                      true);
}

bool LoginCheck::accept(qint32 classe, const QString& typed) {
  const QString stored = bd_.Pesquisa(QStringLiteral("CL_Cod= ") + QString::number(classe), kAlias,
                                      QStringLiteral("CL_Senha"), true);
  // found rests on the record set not standing at its end after the search; a class not found goes
  // straight to the master word.
  const bool found = !bd_.FimDeArquivo(kAlias);
  if (found && verifyPassword(typed, stored)) {
    if (!isPasswordHash(stored)) {
      // The set stands on the class found: its clear text gives way to the hash.
      // Refused (a read-only copy), the clear text stays until a later login.
      bd_.RegistroTroca(QStringLiteral("CL_Senha"), hashPassword(stored), kAlias);
      if (!bd_.RegistroAtualiza(kAlias)) bd_.CancelaEdicao(kAlias);
    }
    return true;
  }
  // This is also reached when the class exists but its password differs, so the master word opens
  // any class.
  return isMasterWord(typed);
}

}  // namespace tavelo
