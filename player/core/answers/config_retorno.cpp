#include "player/core/answers/config_retorno.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "common/util/ansi.h"
#include "common/util/paths.h"
#include "common/util/text_routines.h"

// Resources of a static library are registered by name before first use.
static void registraRecursos() { Q_INIT_RESOURCE(ruvo); }

namespace tavelo::player {
namespace {

// Entry k of an action list from a value "k-action text"; other k are ignored.
void guardaAcao(const QString& valor, ActionList& lista) {
  const qsizetype traco = valor.indexOf(QLatin1Char('-'));
  const QString antes = traco < 0 ? valor : valor.left(traco);
  const QString depois = traco < 0 ? QString() : valor.mid(traco + 1);
  const qint16 k = wholeNumber(antes);
  if (k < 1 || k > 5) return;
  lista.entrada[k] = depois;
  if (k > lista.quantidade) lista.quantidade = k;
}

void guarda(const QString& bloco, const QString& chave, const QString& valor, FeedbackSettings& c) {
  static const QString animacao = QStringLiteral("ANIMAÇÃO");
  static const QString animacao2 = QStringLiteral("ANIMAÇÃO2");
  if (bloco == QLatin1String("ACERTO")) {
    if (chave == QLatin1String("INC_RECO"))
      c.Inc_Reco = wholeNumber(valor);
    else if (chave == animacao)
      guardaAcao(valor, c.Acoes_Acerto);
    else if (chave == animacao2)
      guardaAcao(valor, c.Acoes_Acerto2);
  } else if (bloco == QLatin1String("ERRO")) {
    if (chave == QLatin1String("INC_PUNI"))
      c.Inc_Puni = wholeNumber(valor);
    else if (chave == animacao)
      guardaAcao(valor, c.Acoes_Erro);
  } else if (bloco == QLatin1String("RECOMPENSA")) {
    if (chave == QLatin1String("ANIMA"))
      c.Anima_Reco = wholeNumber(valor);
    else if (chave == QLatin1String("FIGURAS"))
      c.Lista_Reco = valor;
    else if (chave == QLatin1String("FIGURAS2"))
      c.Lista_Reco2 = valor;
    else if (chave == QLatin1String("SOM"))
      c.Som_Reco = valor;
    else if (chave == QLatin1String("SOM2"))
      c.Som_Reco2 = valor;
    else if (chave == QLatin1String("MAX"))
      c.Max_Reco = wholeNumber(valor);
  } else if (bloco == QStringLiteral("PUNIÇÃO")) {
    if (chave == QLatin1String("FIGURAS"))
      c.Lista_Puni = valor;
    else if (chave == QLatin1String("SOM"))
      c.Som_Puni = valor;
  } else if (bloco == QLatin1String("GERAIS")) {
    if (chave == QLatin1String("PATH")) {
      c.Path_Figs = valor;
      c.N_Path_Figs = static_cast<qint16>(valor.count(QLatin1Char(';')) + 1);
    } else if (chave == QLatin1String("MOUSE2")) {
      c.Porta_Mouse2 = wholeNumber(valor);
    }
  }
}

}  // namespace

qint16 wholeNumber(const QString& texto) {
  const double v = std::nearbyint(leadingNumber(texto));  // halves to even
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<qint16>(v);
}

void Le_Configuracao(const QString& texto, FeedbackSettings& c) {
  // Comments go first, so a "//" inside a value cuts it too. Lines may end in
  // CR LF or LF alone.
  const QString limpo = Limpa_Comentarios(QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                                          QStringLiteral("\n"));
  c.Anima_Reco = -1;
  const QStringList blocos = limpo.split(QLatin1Char('['));
  for (qsizetype i = 1; i < blocos.size(); ++i) {
    const QString bloco = blocos[i].trimmed();
    const qsizetype fecha = bloco.indexOf(QLatin1Char(']'));
    const QString nome = (fecha < 0 ? bloco : bloco.left(fecha)).toUpper();
    const QString corpo = fecha < 0 ? QString() : bloco.mid(fecha + 1);
    for (const QString& bruta : corpo.split(QLatin1Char('\n'))) {
      const QString linha = bruta.trimmed();
      if (linha.isEmpty()) continue;
      const qsizetype dois = linha.indexOf(QLatin1Char(':'));
      const QString chave = (dois < 0 ? linha : linha.left(dois)).toUpper();
      // Values are trimmed: a blank after the colon is layout, not part of a name.
      const QString valor = dois < 0 ? QString() : linha.mid(dois + 1).trimmed();
      guarda(nome, chave, valor, c);
    }
  }
}

QString defaultFeedbackSettings() {
  static const bool registrado = (registraRecursos(), true);
  Q_UNUSED(registrado);
  QFile f(QStringLiteral(":/ruvo/ruvo.cfg"));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

void Le_Configuracao_Arquivo(const QString& path, FeedbackSettings& c) {
  // A missing file is the shipped default, and so is one that cannot be read
  // (a folder of that name, a file the user may not read): read as empty it
  // would leave the lesson without a reward maximum. A readable one, even
  // empty, is read.
  QFile f(nativePath(path));
  if (!path.isEmpty() && QFileInfo(f.fileName()).isFile() && f.open(QIODevice::ReadOnly)) {
    f.close();
    Le_Configuracao(Le_Arquivo(path), c);
  } else {
    Le_Configuracao(defaultFeedbackSettings(), c);
  }
}

}  // namespace tavelo::player
