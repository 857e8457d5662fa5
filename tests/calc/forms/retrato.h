#pragma once
// What the calculator shows and holds for the lesson on screen, read by
// machine so that nothing is left out by a list: every control of every form
// with each of its properties (a grid's cells, a list's lines and the chart's
// bars besides), and the core's lesson state compared whole by its own
// equality. Two calculators that show one lesson alike give equal pictures.
#include <QAbstractButton>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QListWidget>
#include <QMetaProperty>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTableWidget>
#include <QValueAxis>
#include <QWidget>

#include <array>

#include "calc/core/calc_core.h"
#include "calc/forms/f_calc.h"
#include "calc/forms/f_confere.h"
#include "calc/forms/f_plan.h"
#include "calc/forms/program.h"
#include "common/ui/f_editor.h"

namespace tavelo::calc::test {

// Properties that belong to the window system or to the moment, not to the
// lesson: where the window manager put a window, which control has the focus.
inline bool propriedadeDoMomento(const QWidget& w, const char* nome) {
  const QByteArray n(nome);
  if (n == "focus" || n == "isActiveWindow") return true;
  // Where the toolkit has laid out a control's inner parts so far.
  if (n == "childrenRect" || n == "childrenRegion") return true;
  const bool lugar = n == "pos" || n == "geometry" || n == "frameGeometry" || n == "frameSize" || n == "x" ||
                     n == "y" || n == "normalGeometry";
  if (w.isWindow() && lugar) return true;
  // A window not shown has laid out none of its controls yet, or did so when last shown.
  const bool tamanho = n == "size" || n == "width" || n == "height" || n == "rect" || n == "frameRect";
  if (!w.window()->isVisible() && (lugar || tamanho)) return true;
  return false;
}

inline QString comoTexto(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::QSize: return QStringLiteral("%1x%2").arg(v.toSize().width()).arg(v.toSize().height());
    case QMetaType::QPoint: return QStringLiteral("%1,%2").arg(v.toPoint().x()).arg(v.toPoint().y());
    case QMetaType::QRect: {
      const QRect r = v.toRect();
      return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QFont: return v.value<QFont>().toString();
    case QMetaType::QColor: return v.value<QColor>().name(QColor::HexArgb);
    default: break;
  }
  if (v.metaType().flags().testFlag(QMetaType::IsEnumeration)) return QString::number(v.toInt());
  if (v.canConvert<QString>() && !v.metaType().flags().testFlag(QMetaType::PointerToQObject))
    return v.toString();
  return QString();
}

// One line per control (and per cell, line and bar), sorted.
inline QStringList telas(const QList<QWidget*>& janelas) {
  QStringList todas;
  for (QWidget* janela : janelas) {
    QStringList linhas;
    QList<QWidget*> todos{janela};
    todos += janela->findChildren<QWidget*>();
    for (QWidget* w : todos) {
      // The controls the forms made, all named; the toolkit's own inner parts
      // (a view's scroll bars and viewport) lay themselves out when first needed.
      if (w != janela && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        continue;
      const QString nome =
          QStringLiteral("%1/%2 %3")
              .arg(janela->objectName(), w->objectName(), QString::fromLatin1(w->metaObject()->className()));
      QStringList p;
      const QMetaObject* mo = w->metaObject();
      for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty prop = mo->property(i);
        if (!prop.isReadable() || propriedadeDoMomento(*w, prop.name())) continue;
        const QString t = comoTexto(prop.read(w));
        if (!t.isNull()) p << QStringLiteral("%1=%2").arg(QString::fromLatin1(prop.name()), t);
      }
      p << QStringLiteral("shown=%1").arg(w->isVisibleTo(janela));
      if (w->isWindow())
        p << QStringLiteral("onTop=%1").arg(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
      linhas << nome + QStringLiteral(": ") + p.join(QStringLiteral("; "));
      if (auto* t = qobject_cast<QTableWidget*>(w)) {
        linhas << QStringLiteral("%1 current %2,%3").arg(nome).arg(t->currentRow()).arg(t->currentColumn());
        for (int r = 0; r < t->rowCount(); ++r)
          for (int c = 0; c < t->columnCount(); ++c)
            if (const QTableWidgetItem* it = t->item(r, c))
              linhas << QStringLiteral("%1 (%2,%3) \"%4\" bg=%5 fg=%6 bold=%7")
                            .arg(nome)
                            .arg(r)
                            .arg(c)
                            .arg(it->text(),
                                 it->background().style() == Qt::NoBrush ? QStringLiteral("none")
                                                                         : it->background().color().name(),
                                 it->foreground().style() == Qt::NoBrush ? QStringLiteral("none")
                                                                         : it->foreground().color().name())
                            .arg(it->font().bold());
      }
      if (auto* l = qobject_cast<QListWidget*>(w))
        for (int k = 0; k < l->count(); ++k)
          linhas << QStringLiteral("%1 [%2] \"%3\"").arg(nome).arg(k).arg(l->item(k)->text());
      if (auto* v = qobject_cast<QChartView*>(w)) {
        for (QAbstractSeries* s : v->chart()->series())
          if (auto* barras = qobject_cast<QBarSeries*>(s))
            for (QBarSet* b : barras->barSets()) {
              QStringList valores;
              for (int k = 0; k < b->count(); ++k) valores << QString::number(b->at(k), 'g', 17);
              linhas << QStringLiteral("%1 bars %2: %3").arg(nome, b->label(), valores.join(u' '));
            }
        for (QAbstractAxis* a : v->chart()->axes())
          if (auto* eixo = qobject_cast<QValueAxis*>(a))
            linhas << QStringLiteral("%1 axis %2..%3")
                          .arg(nome)
                          .arg(eixo->min(), 0, 'g', 17)
                          .arg(eixo->max(), 0, 'g', 17);
      }
    }
    linhas.sort();
    todas += linhas;
  }
  return todas;
}

struct Retrato {
  QStringList telas;
  DadosDaAula dados;
  EstadoDaAula estado;
  std::array<Janela, 4> janelas{};
  QString aula;
  QStringList caixas;  // the boxes shown since the last picture

  // The first difference, said; empty when the pictures are equal.
  QString diferenca(const Retrato& o) const {
    for (qsizetype k = 0; k < std::max(telas.size(), o.telas.size()); ++k) {
      const QString a = k < telas.size() ? telas[k] : QStringLiteral("(nothing)");
      const QString b = k < o.telas.size() ? o.telas[k] : QStringLiteral("(nothing)");
      if (a != b) {
        // The properties that differ, of the first control that differs.
        const QStringList pa = a.split(QStringLiteral("; ")), pb = b.split(QStringLiteral("; "));
        QStringList sa, sb;
        for (const QString& x : pa)
          if (!pb.contains(x)) sa << x;
        for (const QString& x : pb)
          if (!pa.contains(x)) sb << x;
        return QStringLiteral("%1\n  in the row: %2\n  alone: %3")
            .arg(a.section(u':', 0, 0), sa.join(QStringLiteral("; ")), sb.join(QStringLiteral("; ")));
      }
    }
    const auto parte = [](const char* nome, bool igual) {
      return igual ? QString() : QStringLiteral("the core's %1 differs").arg(QLatin1String(nome));
    };
    if (!(dados.teclado == o.dados.teclado)) {
      const auto teclado = [](const Teclado& t) {
        return QStringLiteral(
                   "Em_Grade=%1 Visor_Limpo=%2 Operando1=%3 (%4) Operando2=%5 pendente=%6 marcado=%7 "
                   "visor=\"%8\" erro=%9 fita=[%10] linha=%11 barras=%12")
            .arg(t.Em_Grade)
            .arg(t.Visor_Limpo)
            .arg(textoNumero(t.Operando1))
            .arg(t.TemOperando1)
            .arg(textoNumero(t.Operando2))
            .arg(t.Operacao_Pendente)
            .arg(t.Operador_Marcado)
            .arg(t.visor())
            .arg(t.emErro())
            .arg(t.fita().join(u'|'))
            .arg(t.fitaSelecionada())
            .arg(t.barras().has_value());
      };
      return QStringLiteral("the core's keypad differs:\n  in the row: %1\n  alone: %2")
          .arg(teclado(dados.teclado), teclado(o.dados.teclado));
    }
    for (const QString& d : {parte("keypad", dados.teclado == o.dados.teclado),
                             parte("exercise grid", dados.exercicio == o.dados.exercicio),
                             parte("answer key", dados.gabarito == o.dados.gabarito),
                             parte("calculator face", dados.calc == o.dados.calc),
                             parte("worksheet face", dados.plan == o.dados.plan),
                             parte("answer key's place", dados.posicaoGabarito == o.dados.posicaoGabarito),
                             parte("lesson state", estado == o.estado),
                             parte("windows", janelas == o.janelas), parte("lesson", aula == o.aula)})
      if (!d.isEmpty()) return d;
    if (!(dados == o.dados)) return QStringLiteral("the core's lesson data differs");
    if (caixas != o.caixas)
      return QStringLiteral("boxes:\n  %1\nalone:\n  %2").arg(caixas.join(" | "), o.caixas.join(" | "));
    return QString();
  }
};

inline Retrato retrato(Program& p, QStringList caixas) {
  Retrato r;
  r.telas = telas({&p.fCalc(), &p.fPlan(), &p.fConfere(), &p.fEditor()});
  r.dados = static_cast<const DadosDaAula&>(p.core());
  r.estado = static_cast<const EstadoDaAula&>(p.core().estado);
  for (Form f : {Form::Calc, Form::Plan, Form::Confere, Form::Editor})
    r.janelas[std::size_t(f)] = p.core().janela(f);
  r.aula = p.core().aula.Monta_TextoAula();
  r.caixas = std::move(caixas);
  return r;
}

}  // namespace tavelo::calc::test
