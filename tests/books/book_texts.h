#pragma once
// Book lesson texts written out field by field, as a hub sends them: the
// header piece (1, 1), one piece per page in column 1, one mode record.
#include <QList>
#include <QString>
#include <QStringList>

namespace tavelo::books::test {

struct PaginaTeste {
  QString text = {};
  QString figure = {};
  QString sound = {};
  QString animation = {};
  int figureCode = 0;
  int soundCode = 0;
  int animationCode = 0;
};

inline QString pecaTeste(int codigo, int i, int j, const QString& text, const QString& figure,
                         const QString& sound, const QString& animation, int animationCode, int figureCode,
                         int soundCode) {
  const QStringList campos{QString::number(codigo),
                           QString::number(i),
                           QString::number(j),
                           QString::number(animationCode),
                           QString::number(figureCode),
                           QString::number(soundCode),
                           QStringLiteral("0"),
                           QString(),
                           text,
                           QString(),
                           figure,
                           sound,
                           animation,
                           QStringLiteral("0")};
  return campos.join(QStringLiteral("<SPÇ>")) + QStringLiteral("<PÇ>");
}

// A book lesson: bounds (pages + 1, 1), the header, the pages, mode 1 of
// `atividade` and `modo`, no options.
inline QString textoLivro(int codigo, const QString& cabecalho, const QString& fundo,
                          const QList<PaginaTeste>& paginas, int atividade = 2, int modo = 1) {
  QString t = QStringLiteral("(%1,1) ").arg(paginas.size() + 1);
  t += pecaTeste(codigo, 1, 1, cabecalho, fundo, QString(), QString(), 0, 0, 0);
  for (int k = 0; k < paginas.size(); ++k) {
    const PaginaTeste& p = paginas[k];
    t += pecaTeste(codigo, k + 2, 1, p.text, p.figure, p.sound, p.animation, p.animationCode, p.figureCode,
                   p.soundCode);
  }
  t += QStringLiteral("<VAA>(1) ") +
       QStringList{
           QString::number(codigo), QStringLiteral("1"), QString::number(atividade), QString::number(modo),
           QStringLiteral("0"),     QStringLiteral("0"), QStringLiteral("0"),        QString()}
           .join(u'\t') +
       QStringLiteral("<MD><VOA>");
  return t;
}

// A two-page book of lesson 9212 (activity 1, mode 3): a plain page with
// "<ENTER>" and a rich page with an animation script.
inline QString textoBichos() {
  return textoLivro(
      9212, QStringLiteral("2-2<$>Bichos"), QStringLiteral("livro"),
      {PaginaTeste{QStringLiteral("Gato<ENTER>mia"), QStringLiteral("gato"), QStringLiteral("miau"),
                   QString(), 5, 6, 0},
       PaginaTeste{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 C\\'e3o\\par late}"), QString(),
                   QString(), QStringLiteral("(cao)cao&50/50(1)"), 0, 0, 7}},
      1, 3);
}

// That book sent back unedited with activity 1 and mode 3, as a hand writes it.
inline QString textoBichosEnviado() {
  return QStringLiteral(
      "(3,1) "
      "9212<SPÇ>1<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>2-2<$>Bichos<SPÇ><SPÇ>livro<SPÇ><SPÇ><SPÇ>0<PÇ>"
      "9212<SPÇ>2<SPÇ>1<SPÇ>0<SPÇ>5<SPÇ>6<SPÇ>0<SPÇ><SPÇ>Gato\r\nmia<SPÇ><SPÇ>gato<SPÇ>miau<SPÇ><SPÇ>0<PÇ>"
      "9212<SPÇ>3<SPÇ>1<SPÇ>7<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>Cão\r\nlate<SPÇ><SPÇ><SPÇ><SPÇ>(cao)cao&50/"
      "50(1)<SPÇ>0<PÇ>"
      "<VAA>(1) 9212\t1\t1\t3\t0\t0\t0\t<MD>"
      "<VOA>(1)9212\t0\t1\t\t0\t0\t\t\t\t0<OP>");
}

// n pages whose texts are "Página k" and figures "fig<k>".
inline QList<PaginaTeste> paginasNumeradas(int n) {
  QList<PaginaTeste> p;
  for (int k = 1; k <= n; ++k)
    p.append({QStringLiteral("Página %1").arg(k), QStringLiteral("fig%1").arg(k), {}, {}, k, 0, 0});
  return p;
}

}  // namespace tavelo::books::test
