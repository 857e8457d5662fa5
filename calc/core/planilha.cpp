#include "calc/core/planilha.h"

#include <array>
#include <optional>
#include <utility>

#include "calc/core/exercicio.h"
#include "calc/core/numeros.h"
#include "calc/core/sorteio.h"
#include "calc/core/state.h"
#include "common/lesson/estr_peca.h"
#include "common/util/msgbox.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"

namespace tavelo::calc {
namespace {

enum class Codigo { Nenhum, Sorteio, Posicao, Copia, Verde, Igual };

// The first code the text holds, in the order they are tried.
Codigo codigoDe(const QString& t) {
  const QString u = t.toUpper();
  if (u.contains(QLatin1String("<RN")) || u.contains(QLatin1String("<OPER"))) return Codigo::Sorteio;
  for (const char* c : {"<UC", "<DC", "<CC", "<MC"})
    if (u.contains(QLatin1String(c))) return Codigo::Posicao;
  if (u.contains(QLatin1String("<PC"))) return Codigo::Copia;
  if (t.contains(QLatin1String("<>"))) return Codigo::Verde;
  if (t.contains(QLatin1String("<=>"))) return Codigo::Igual;
  return Codigo::Nenhum;
}

// A place-value or copy code taken apart: «<DCC(2,1)+10>» is the code "DC",
// the reference row 2 and column 1, the operator "+" and the number "10".
struct Referencia {
  QString campo;  // the code without its first two characters, for the message
  QString linha, coluna, operador, numero;
};

Referencia referenciaDe(const QString& t, const QString& marca) {
  const UtilTexto& ut = utilTexto();
  const qsizetype p = t.toUpper().indexOf(marca);
  const QString w = ut.Antes(t.mid(p), QStringLiteral(">"));
  Referencia r;
  r.campo = w.mid(2);
  const QString resto = w.mid(marca.size());
  const QString dentro = ut.Depois(resto, QStringLiteral("("));
  r.linha = ut.Antes(dentro, QStringLiteral(","));
  r.coluna = ut.Antes(ut.Depois(dentro, QStringLiteral(",")), QStringLiteral(")"));
  const QString depois = ut.Depois(resto, QStringLiteral(")"));
  if (!depois.isEmpty() && QStringLiteral("+-*/").contains(depois[0])) {
    r.operador = depois.left(1);
    r.numero = depois.mid(1);
  }
  return r;
}

// A row or column of a reference; nothing when it is not a whole number, -1
// (outside every sheet) for one too large to be an index.
std::optional<int> indice(const QString& t) {
  const auto v = numeroDaCelula(t);
  if (!v || !ehInteiro(*v)) return std::nullopt;
  return abs(*v) > 1000000 ? -1 : int(v->get_num().get_si());
}

QString Texto_Contorno(const lesson::Aula& aula) {
  return aula.Pecas.isDimensioned() && aula.Pecas.contains(1, 1) ? aula.Pecas(1, 1).Contorno : QString();
}

struct Construtor {
  lesson::Aula& aula;
  PlanFace& plan;
  EstadoCalc& estado;
  RandomSource& sorteio;
  // Each piece is built once: in its turn, or earlier when a code further up
  // reads it (so a code reads the cell as this build makes it); a piece being
  // built reads as the empty cell it is until then.
  enum class Passo { Falta, Fazendo, Feita };
  std::array<std::array<Passo, ColunasPlanilha + 1>, LinhasPlanilha + 1> passos{};

  void erro(int r, int c, const QString& campo) const {
    if (estado.Em_Montagem) return;
    MsgBox(QStringLiteral("Erro na montagem\nVerifique a célula C(%1,%2) que contém o Campo %3")
               .arg(r)
               .arg(c)
               .arg(campo),
           vbOKOnly);
  }

  // The referenced cell, built, or nothing (with the message when the
  // reference is not a number; silently when it lies outside the sheet).
  std::optional<std::pair<int, int>> celula(int r, int c, const Referencia& ref) {
    const auto linha = indice(ref.linha);
    const auto coluna = indice(ref.coluna);
    if (!linha || !coluna) {
      erro(r, c, ref.campo);
      return std::nullopt;
    }
    if (!plan.grade.contains(*linha, *coluna - 1)) return std::nullopt;
    constroi(*linha + 1, *coluna);
    return std::pair{*linha, *coluna - 1};
  }

  std::optional<QString> posicao(int r, int c, const QString& t) {
    const QString u = t.toUpper();
    QString marca;
    for (const char* m : {"<UC", "<DC", "<CC", "<MC"})
      if (u.contains(QLatin1String(m))) {
        marca = QLatin1String(m);
        break;
      }
    const Referencia ref = referenciaDe(t, marca);
    const auto onde = celula(r, c, ref);
    if (!onde) return std::nullopt;
    const auto [linha, coluna] = *onde;
    const std::optional<Numero> numero = lido(plan.grade, linha, coluna, Leitura::BrancoZero);
    if (!numero) {
      erro(r, c, ref.campo);
      return std::nullopt;
    }
    const Numero v = parteInteira(*numero);
    if (v < -32768 || v > 32767) return std::nullopt;
    const int divisor = marca == QLatin1String("<UC")   ? 1
                        : marca == QLatin1String("<DC") ? 10
                        : marca == QLatin1String("<CC") ? 100
                                                        : 1000;
    const int digitos = marca == QLatin1String("<UC")   ? 1
                        : marca == QLatin1String("<DC") ? 2
                        : marca == QLatin1String("<CC") ? 3
                                                        : 4;
    const int cortado = (int(v.get_num().get_si()) / divisor) * divisor;
    Numero valor(QString::number(cortado).right(digitos).toInt());
    if (!ref.operador.isEmpty()) {
      const auto n = numeroDaCelula(ref.numero);
      if (!n) {
        erro(r, c, ref.campo);
        return std::nullopt;
      }
      if (*n > 0) {
        switch (ref.operador[0].unicode()) {
          case u'+': valor += *n; break;
          case u'-': valor -= *n; break;
          case u'*': valor *= *n; break;
          default: valor /= *n; break;
        }
      }
    }
    return textoNumero(valor);
  }

  // A copy is the referenced cell's text as it stands.
  std::optional<QString> copia(int r, int c, const QString& t) {
    const auto onde = celula(r, c, referenciaDe(t, QStringLiteral("<PC")));
    if (!onde) return std::nullopt;
    const auto [linha, coluna] = *onde;
    return plan.grade.text(linha, coluna);
  }

  // Builds piece (r, c) unless it is built or being built.
  void constroi(int r, int c) {
    if (r < 1 || r > LinhasPlanilha || c < 1 || c > ColunasPlanilha) return;
    if (passos[std::size_t(r)][std::size_t(c)] != Passo::Falta) return;
    passos[std::size_t(r)][std::size_t(c)] = Passo::Fazendo;
    CellGrid& g = plan.grade;
    QString t;
    if (estado.Em_Montagem) {
      t = Texto_Celula(aula, r, c);
    } else {
      lesson::SubPeca& peca = aula.Pecas(r, c);
      if (estado.Modificado) {
        t = peca.Opcao;
      } else {
        t = peca.Texto;
        peca.Opcao = t;
      }
      switch (codigoDe(t)) {
        case Codigo::Sorteio:
          t = Sorteia_Numero(t, sorteio);
          peca.Texto = t;
          break;
        case Codigo::Posicao:
        case Codigo::Copia: {
          t = (codigoDe(t) == Codigo::Posicao ? posicao(r, c, t) : copia(r, c, t)).value_or(QString());
          break;
        }
        case Codigo::Verde: g.setColor(r - 1, c - 1, CorVerdeClaro); break;
        case Codigo::Igual: t = semPontas(t); break;
        case Codigo::Nenhum: break;
      }
    }
    if (t.startsWith(u'<')) {
      estado.Lista_Formulas += QStringLiteral("%1!%2!%3;").arg(c - 1).arg(r - 1).arg(t);
      if (estado.Em_Montagem) {
        t = QLatin1Char('=') + semPontas(t);
      } else {
        t.clear();
        g.setColor(r - 1, c - 1, CorVerdeClaro);
      }
    }
    g.setText(r - 1, c - 1, t);
    if (t.size() < 5) g.bold = true;
    passos[std::size_t(r)][std::size_t(c)] = Passo::Feita;
  }
};

}  // namespace

void Monta_Grid_Plan(lesson::Aula& aula, PlanFace& plan, EstadoCalc& estado, RandomSource& sorteio) {
  // The money format is the sheet's own: a sheet that sets none has it off.
  const QString reais = Texto_Contorno(aula);
  estado.Formato_Reais = !reais.isEmpty() && leadingNumber(reais) != 0;
  plan.OptReais = estado.Formato_Reais;
  plan.gradeVisivel = false;
  // Every build starts from an empty sheet: no cell shows, and no code reads,
  // what an earlier build or lesson left there (nor the red of an earlier check).
  plan.grade.resize(LinhasPlanilha, ColunasPlanilha);
  plan.grade.clear();
  plan.grade.bold = false;
  // Running keeps each cell's received text in its piece: the table must hold them all.
  if (!estado.Em_Montagem) garanteTabela(aula, LinhasPlanilha, ColunasPlanilha);
  Construtor b{aula, plan, estado, sorteio};
  for (int r = 1; r <= LinhasPlanilha; ++r)
    for (int c = 1; c <= ColunasPlanilha; ++c) b.constroi(r, c);

  // The instructions, the scratch sheet and the extra-material file are this
  // sheet's own: a sheet that names none shows and saves none.
  const bool linha21 = aula.Pecas.isDimensioned() && aula.Pecas.ubound(1) == LinhasTabelaPlanilha;
  plan.TxtInstruc = Texto_Celula(aula, linha21 ? 21 : 17, 1);
  plan.CmdEditorTag = linha21 ? Texto_Celula(aula, 21, 2) : QString();
  plan.CmdArquivosTag = linha21 ? Texto_Celula(aula, 21, 3) : QString();
  plan.txtArqv = plan.CmdArquivosTag;
  plan.CmdArquivosVisivel = !plan.CmdArquivosTag.isEmpty();
  Acerta_Grid(plan, estado);
  plan.gradeVisivel = true;
  estado.Modificado = false;
}

void Acerta_Grid(PlanFace& plan, const EstadoCalc& estado) {
  const bool m = estado.Em_Montagem;
  plan.Frm_ColunasVisivel = m;
  if (m) {
    plan.Cmb_Coluna = 0;
    plan.Txt_Coluna = plan.grade.text(0, 0);
  }
  plan.CmdConfere = m ? QStringLiteral("Apaga Planilha") : QStringLiteral("Confere");
  plan.CmdModificaVisivel = plan.CmdAnteriorVisivel = plan.CmdProximaVisivel = !m;
  plan.txtArqvVisivel = m;
}

void ZeraPlanilha(PlanFace& plan) {
  for (int r = 1; r < LinhasPlanilha; ++r) {
    for (int c = 0; c < ColunasPlanilha; ++c) {
      plan.grade.setText(r, c, QString());
      plan.grade.setColor(r, c, CorCinza);
    }
  }
  plan.TxtInstruc.clear();
  plan.CmdArquivosTag.clear();
}

void ApagaPlanilha(lesson::Aula& aula, PlanFace& plan) {
  for (int r = 0; r < LinhasPlanilha; ++r)
    for (int c = 0; c < ColunasPlanilha; ++c) plan.grade.setText(r, c, QString());
  aula.Pecas = lesson::PieceTable(LinhasTabelaPlanilha, ColunasPlanilha);
  for (int r = 1; r <= LinhasPlanilha; ++r)
    for (int c = 1; c <= ColunasPlanilha; ++c) aula.Pecas(r, c).Nova = true;
  aula.Pecas(21, 1).Texto = plan.TxtInstruc;
}

}  // namespace tavelo::calc
