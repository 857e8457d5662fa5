#pragma once
// A script manager inside the test: it records every request and answers from
// a table, handing each reply to the core before the request returns, as the
// real manager does from inside its handling (a sheet's reply followed by the
// empty text that ends it). A request calcula answers with nothing is one the
// manager took while busy: it is answered later, by the test. A text longer than the
// transport carries is not delivered, as the transport refuses it.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "lessons/core/gerente.h"
#include "lessons/core/lessons_core.h"

namespace tavelo::lessons::teste {

struct Pedido {
  quint32 codigo;
  QString texto;
  bool operator==(const Pedido&) const = default;
};

class GerenteFalso : public Gerente {
 public:
  qint32 janela(int) const override { return presente ? handle : 0; }
  bool enviando() const override { return enviando_ > 0; }
  bool envia(quint32 codigo, const QString& texto, int = CaptionInteira) override {
    if (!presente || toAnsi(texto).size() > MaxTextoMensagem) return false;
    if (calado) return true;
    pedidos.append({codigo, texto});
    if (!core) return true;
    ++enviando_;
    const struct Fim {
      int& n;
      ~Fim() { --n; }
    } fim{enviando_};
    const auto chave = qMakePair(codigo, texto);
    bool respondeu = true;
    if (respostasExatas.contains(chave)) {
      core->recebe(janela(2), codigo, respostasExatas.value(chave));
    } else if (respostas.contains(codigo)) {
      core->recebe(janela(2), codigo, respostas.value(codigo));
    } else if (calcula) {
      const QList<QPair<quint32, QString>> r = calcula(codigo, texto);
      respondeu = !r.isEmpty();
      for (const auto& [c, t] : r) core->recebe(janela(2), c, t);
    } else {
      respondeu = false;
    }
    // A sheet's reply ends with an empty text, as the manager's does.
    if (respondeu && codigo == MSG_ROTEIROS_DISCIPLINA) core->recebe(janela(2), codigo, QString());
    return true;
  }
  // The teacher's choice, from the window she made it in: recorded apart
  // from the requests, and handed to escolhe when set.
  bool enviaDe(qint32 de, quint32 codigo, const QString& texto, int = CaptionInteira) override {
    if (!presente) return false;
    escolhas.append({de, codigo, texto});
    if (escolhe) escolhe(de, codigo, texto);
    return true;
  }
  // The requests of a code, in order.
  QStringList textos(quint32 codigo) const {
    QStringList r;
    for (const Pedido& p : pedidos)
      if (p.codigo == codigo) r << p.texto;
    return r;
  }

  LessonsCore* core = nullptr;
  bool presente = true;
  // The manager window's handle: another one is a manager started since.
  qint32 handle = 4242;
  // Takes each request without recording or answering it (the test answers it).
  bool calado = false;
  QList<Pedido> pedidos;
  QMap<quint32, QString> respostas;                        // every request of the code
  QMap<QPair<quint32, QString>, QString> respostasExatas;  // a request of the code with that text
  std::function<QList<QPair<quint32, QString>>(quint32, const QString&)> calcula;
  struct Escolha {
    qint32 de;
    quint32 codigo;
    QString texto;
  };
  QList<Escolha> escolhas;
  std::function<void(qint32, quint32, const QString&)> escolhe;

 private:
  int enviando_ = 0;
};

// A list reply: one row per item, "id TAB name TAB picture TAB sound CR LF".
inline QString lista(const QList<QStringList>& linhas) {
  QString t;
  for (const QStringList& l : linhas) t += l.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  return t;
}

// n items numbered from primeiro, named "<nome> k", without media.
inline QString itens(int primeiro, int n, const QString& nome = QStringLiteral("Item")) {
  QList<QStringList> linhas;
  for (int k = 0; k < n; ++k)
    linhas << QStringList{QString::number(primeiro + k),
                          nome + QLatin1Char(' ') + QString::number(primeiro + k), QString(), QString()};
  return lista(linhas);
}

}  // namespace tavelo::lessons::teste
