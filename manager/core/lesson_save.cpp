#include "manager/core/lesson_save.h"

#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/transaction.h"
#include "common/lesson/lesson_numbers.h"
#include "common/util/msgbox.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"
#include "manager/core/command_line.h"
#include "manager/core/estrutura_aula.h"
#include "manager/core/lesson_text.h"

namespace tavelo::manager {
namespace {

// A save whose rows keep changing on another machine while its author is
// asked gives up after this many questions.
constexpr int kPerguntas = 3;

// The name a file is looked up by: without its folder and without what follows
// its first "." (a name without one is not looked up: nothing stands before it).
QString nomeDeBusca(const QString& arquivo, bool semPontoVazio) {
  const UtilTexto& ut = utilTexto();
  const QString nome = ut.NomeDoArquivo(arquivo);
  if (!nome.contains(QLatin1Char('.'))) return semPontoVazio ? QString() : nome;
  return ut.Antes(nome, QStringLiteral("."));
}

// A slot that holds nothing: the reader's own for a place the text had no
// record for, which the writers then send back as it is.
bool vazia(const lesson::SubPeca& s) {
  return s.Texto.isEmpty() && s.Contorno.isEmpty() && s.Figura.isEmpty() && s.Som.isEmpty() &&
         s.Animacao.isEmpty() && s.Opcao.isEmpty() && s.CodFigura == 0 && s.CodSom == 0 &&
         s.CodAnimacao == 0 && s.Valor == 0;
}

// An option of no command that holds nothing: the slot the readers make for
// a lesson whose text had no option record.
bool vazia(const lesson::OpcaoAula& o) {
  return o.CodComando == 0 && o.CodFigura == 0 && o.CodAulaOpcao == 0 && o.Texto.isEmpty() &&
         o.Figura.isEmpty();
}

bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

QVariantList nulos(qsizetype n) { return QVariantList(n, QVariant()); }

// A table as the save writes it: its name, key columns, value columns, and
// how a teacher reads one of its items.
struct Tabela {
  QString nome;
  QStringList chaves;
  const QStringList& colunas;
  QStringList nomesDasColunas;   // as the question names them
  std::set<int> colunasDeTexto;  // the columns a lesson program shows as text (the others as numbers)
};

const Tabela& tabelaPecas() {
  static const Tabela t{
      QStringLiteral("SP_SubPecas"),
      {QStringLiteral("AU_Cod"), QStringLiteral("SP_SeqPeca"), QStringLiteral("SP_SeqSubPeca")},
      colunasPeca(),
      {QStringLiteral("animação"), QStringLiteral("figura"), QStringLiteral("som"), QStringLiteral("valor"),
       QStringLiteral("opção"), QStringLiteral("texto"), QStringLiteral("contorno")},
      {4, 5, 6}};
  return t;
}

const Tabela& tabelaModos() {
  static const Tabela t{QStringLiteral("SM_SubModos"),
                        {QStringLiteral("AU_Cod"), QStringLiteral("SM_Sequencia")},
                        colunasModo(),
                        {QStringLiteral("atividade"), QStringLiteral("modo"), QStringLiteral("com figura"),
                         QStringLiteral("com texto"), QStringLiteral("com som"), QStringLiteral("opção")},
                        {}};
  return t;
}

const Tabela& tabelaOpcoes() {
  static const Tabela t{QStringLiteral("OA_OpcoesDeAula"),
                        {QStringLiteral("AU_Cod"), QStringLiteral("CM_Cod")},
                        colunasOpcao(),
                        {QStringLiteral("figura"), QStringLiteral("aula ligada"), QStringLiteral("texto")},
                        {2}};
  return t;
}

QVariantList chaveDe(qint32 code, const ChavePeca& k) { return {code, k.first, k.second}; }
QVariantList chaveDe(qint32 code, int k) { return {code, k}; }
QVariantList chaveDe(qint32 code, const ChaveOpcao& k) { return {code, k.first}; }

// How the author reads the pieces of his lesson: a grid's words by their
// letters and cells, a worksheet's and an exercise's cells by their row and
// column, the steering and path editors' pieces by their frame ("Peça 1" is
// the lesson's second piece, the first holding the lesson's own settings),
// every other piece by its number and part.
struct LeitorDePecas {
  enum class Tela { Pecas, Grade, Planilha, Exercicio, Quadro };
  Tela tela = Tela::Pecas;
  int colunasDaGrade = 10;
  bool direcao = false;  // the steering editor, whose frames show the time alone

  // For a lesson of that kind (TA_Nome) as its author sent it.
  static LeitorDePecas para(const QString& tipo, const EstruturaAula& aula) {
    LeitorDePecas l;
    const lesson::ModoAula* modo = aula.Modos.contains(1) ? &aula.Modos(1) : nullptr;
    if (tipo.compare(QLatin1String("CRUZADA"), Qt::CaseInsensitive) == 0) {
      l.tela = Tela::Grade;
      // The header "rows/cols": a count that is no whole number from 1 is 10.
      const QString cabecalho = aula.Pecas.contains(1, 1) ? aula.Pecas(1, 1).Texto : QString();
      const double colunas = leadingNumber(cabecalho.section(QLatin1Char('/'), 1, 1));
      if (colunas >= 1 && colunas <= 32767) l.colunasDaGrade = int(std::nearbyint(colunas));
    } else if (tipo.compare(QLatin1String("V_GAME"), Qt::CaseInsensitive) == 0 ||
               tipo.compare(QLatin1String("PERCURSO"), Qt::CaseInsensitive) == 0) {
      l.tela = Tela::Quadro;
      l.direcao = tipo.compare(QLatin1String("V_GAME"), Qt::CaseInsensitive) == 0;
    } else if (tipo.compare(QLatin1String("CALCULADORA"), Qt::CaseInsensitive) == 0 && modo) {
      if (modo->CodModo == 3)
        l.tela = Tela::Planilha;
      else if (modo->CodAtividade == 2)
        l.tela = Tela::Exercicio;
    }
    return l;
  }

  // A grid's word as its letters show (the given ones marked "!" before
  // them, "$" and "<" written "^" and "<>"), its first cell and direction;
  // none for a text that is no word laid on the grid.
  std::optional<QString> palavra(const QString& texto) const {
    const QStringList campos = texto.split(QLatin1Char('$'));
    if (campos.size() < 3) return std::nullopt;
    QString letras;
    for (qsizetype i = 0; i < campos[0].size(); ++i) {
      if (campos[0][i] == QLatin1Char('!') && i + 1 < campos[0].size()) continue;
      letras += campos[0][i];
    }
    letras.replace(QLatin1String("<>"), QLatin1String("<"));
    letras.replace(QLatin1Char('^'), QLatin1Char('$'));
    const int celula = int(leadingNumber(campos[1]));
    if (celula < 1) return std::nullopt;
    return QStringLiteral("\"%1\" (linha %2, coluna %3, %4)")
        .arg(letras)
        .arg((celula - 1) / colunasDaGrade + 1)
        .arg((celula - 1) % colunasDaGrade + 1)
        .arg(leadingNumber(campos[2]) == 2 ? QStringLiteral("horizontal") : QStringLiteral("vertical"));
  }

  // A sheet's cell name: its column's letter and its row.
  static QString celula(const ChavePeca& k) {
    return QString(QChar(u'A' + (k.second - 1) % 26)) + QString::number(k.first);
  }

  QString item(const ChavePeca& k, const QVariantList& valores) const {
    const QString texto = db::textoDoValor(valores.value(5));
    switch (tela) {
      case Tela::Grade:
        if (k.first == 1 && k.second == 1) return QStringLiteral("a grade (tamanho, fundo e documento)");
        if (const auto p = palavra(texto)) return QStringLiteral("palavra %1").arg(*p);
        break;
      case Tela::Planilha:
        if (k.first == 21 && k.second == 1) return QStringLiteral("instruções da planilha");
        if (k.first == 21 && k.second == 3) return QStringLiteral("arquivo da planilha");
        if (k.first <= 20 && k.second <= 10) return QStringLiteral("célula %1").arg(celula(k));
        break;
      case Tela::Exercicio:
        return QStringLiteral("exercício, linha %1, coluna %2").arg(k.first).arg(k.second);
      case Tela::Quadro:
        if (k.first == 1) return QStringLiteral("opções da aula, parte %1").arg(k.second);
        return k.second == 1 ? QStringLiteral("Peça %1").arg(k.first - 1)
                             : QStringLiteral("Peça %1, parte %2").arg(k.first - 1).arg(k.second);
      case Tela::Pecas: break;
    }
    const QString item = QStringLiteral("peça %1, parte %2").arg(k.first).arg(k.second);
    return texto.isEmpty() ? item : item + QStringLiteral(" (%1)").arg(valorLegivel(texto));
  }

  // A column's name and a value as the author reads them; nullopt: as the
  // table names and shows them.
  std::optional<QString> coluna(const ChavePeca& k, int c) const {
    if (tela == Tela::Grade && c == 5 && !(k.first == 1 && k.second == 1)) return QStringLiteral("palavra");
    if (tela == Tela::Planilha && c == 5) return QStringLiteral("conteúdo");
    if (tela == Tela::Planilha && c == 6 && k == ChavePeca{1, 1}) return QStringLiteral("formato em reais");
    // The frame's boxes: the steering's "Tempo:"; the path's "Vel.:" and
    // "Caminho:" on the first part, "Tamanho:" on the second.
    if (tela == Tela::Quadro && direcao) {
      if (k.first >= 2 && k.second == 1 && c == 5) return QStringLiteral("Tempo");
      return std::nullopt;
    }
    if (tela == Tela::Quadro && k.first >= 2 && k.second == 1 && c == 5) return QStringLiteral("Vel.");
    if (tela == Tela::Quadro && k.first >= 2 && k.second == 1 && c == 6) return QStringLiteral("Caminho");
    if (tela == Tela::Quadro && k.first >= 2 && k.second == 2 && c == 5) return QStringLiteral("Tamanho");
    return std::nullopt;
  }
  QString valor(const ChavePeca& k, int c, const QVariant& v) const {
    const QString t = db::textoDoValor(v);
    if (tela == Tela::Grade && c == 5)
      if (const auto p = palavra(t)) return *p;
    // A formula is stored between "<" and ">" and shown after "=".
    if ((tela == Tela::Planilha || tela == Tela::Exercicio) && c == 5 && t.size() >= 2 &&
        t.startsWith(QLatin1Char('<')) && t.endsWith(QLatin1Char('>')))
      return valorLegivel(QLatin1Char('=') + t.mid(1, t.size() - 2));
    (void)k;
    return valorLegivel(v);
  }
};

// An item as its author knows it: a piece by its place on his screen.
QString itemDe(const ChavePeca& k, const QVariantList& valores, const LeitorDePecas& leitor) {
  return leitor.item(k, valores);
}
QString itemDe(int k, const QVariantList&, const LeitorDePecas&) { return QStringLiteral("modo %1").arg(k); }
QString itemDe(const ChaveOpcao& k, const QVariantList&, const LeitorDePecas&) {
  return k.second > 1 ? QStringLiteral("opção %1 do comando %2").arg(k.second).arg(k.first)
                      : QStringLiteral("opção do comando %1").arg(k.first);
}
// A column and a value of an item, as its author reads them.
QString colunaDe(const ChavePeca& k, int c, const Tabela& t, const LeitorDePecas& leitor) {
  return leitor.coluna(k, c).value_or(t.nomesDasColunas[c]);
}
template <typename K>
QString colunaDe(const K&, int c, const Tabela& t, const LeitorDePecas&) {
  return t.nomesDasColunas[c];
}
QString valorDe(const ChavePeca& k, int c, const QVariant& v, const LeitorDePecas& leitor) {
  return leitor.valor(k, c, v);
}
template <typename K>
QString valorDe(const K&, int, const QVariant& v, const LeitorDePecas&) {
  return valorLegivel(v);
}

// Media found by code or by file name, as stored now; each code or name read once.
struct Midias {
  explicit Midias(BD& bd) : bd_(bd) {}

  db::Fault falha;     // the first read that failed
  QStringList linhas;  // the log lines of media found neither by code nor by name

  std::optional<qint32> figura(qint32 cod, const QString& arquivo) {
    return midia(cod, arquivo, QStringLiteral("FI_Figuras"), QStringLiteral("FI_Cod"),
                 QStringLiteral("FI_NomeArq"), QStringLiteral("Figura não encontrado na Tabela FI_Cod="));
  }
  std::optional<qint32> som(qint32 cod, const QString& arquivo) {
    return midia(cod, arquivo, QStringLiteral("SO_Sons"), QStringLiteral("SO_Cod"),
                 QStringLiteral("SO_NomeArq"), QStringLiteral("Som não encontrado na Tabela SO_Cod="));
  }
  // An animation's code (its own, or the one named like its compiled text's
  // name); none when neither finds a row.
  std::optional<qint32> animacao(qint32 cod) {
    return primeiro(QStringLiteral("SELECT AN_Cod FROM AN_Animacoes WHERE AN_Cod = ?"), cod);
  }
  std::optional<qint32> animacaoPorNome(const QString& nome) {
    return primeiro(
        QStringLiteral("SELECT AN_Cod FROM AN_Animacoes WHERE AN_Compilada = ? ORDER BY AN_Cod LIMIT 1"),
        nome);
  }

 private:
  std::optional<qint32> midia(qint32 cod, const QString& arquivo, const QString& tabela,
                              const QString& campoCod, const QString& campoNome, const QString& linha) {
    if (cod != 0 && primeiro(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(campoCod, tabela), cod))
      return cod;
    if (arquivo.isEmpty()) return std::nullopt;
    const QString nome = nomeDeBusca(arquivo, true);
    if (!nome.isEmpty())
      if (const auto c = primeiro(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 LIMIT 1")
                                      .arg(campoCod, tabela, campoNome),
                                  nome))
        return c;
    linhas << linha + QString::number(cod) + QStringLiteral(" - ") + arquivo;
    return std::nullopt;
  }

  std::optional<qint32> primeiro(const QString& sql, const QVariant& valor) {
    const QString chave = sql + QLatin1Char('\x01') + valor.toString();
    if (const auto it = lidos_.find(chave); it != lidos_.end()) return it->second;
    if (falha) return std::nullopt;
    const auto lidas = db::linhas(bd_.Source(), sql, {valor});
    if (!lidas) {
      falha = lidas.falha();
      return std::nullopt;
    }
    std::optional<qint32> c;
    if (!lidas->empty()) c = numero32(db::textoDoValor(lidas->front().front()));
    lidos_[chave] = c;
    return c;
  }

  BD& bd_;
  std::map<QString, std::optional<qint32>> lidos_;
};

// What a save writes to make the rows stored now the author's lesson, and
// what that changes as the author would read it.
struct Plano {
  struct Inclusao {
    const Tabela* tabela;
    QVariantList chave;
    QVariantList valores;
  };
  std::vector<Inclusao> inclusoes;
  // (table, rowid) -> column index -> value
  std::map<std::pair<const Tabela*, qint64>, std::map<int, QVariant>> alteracoes;
  std::vector<std::pair<const Tabela*, qint64>> exclusoes;
  // What the stored lesson holds otherwise than the author's, in his words.
  QStringList diferencas;
};

// What the save made of the rows given with the text applied, as the manager
// has always applied a text (see lesson_save.h). inteira: the author's lesson
// replaces the whole stored one, the pieces beyond his text's bounds included.
LinhasDaAula aplica(const LinhasDaAula& base, const EstruturaAula& aula, bool inteira,
                    const std::function<std::optional<qint32>(qint32, const QString&)>& figura,
                    const std::function<std::optional<qint32>(qint32, const QString&)>& som,
                    const std::function<std::optional<qint32>(qint32)>& animacao,
                    const std::function<std::optional<qint32>(const QString&)>& animacaoPorNome,
                    QStringList& linhasDoLog) {
  LinhasDaAula feita = base;

  // Modes: matched by their numbers; rows above the modes received go when
  // the lesson had more rows than that.
  const int n = aula.Modos.ubound();
  for (int k = 1; k <= n; ++k) {
    const lesson::ModoAula& m = aula.Modos(k);
    feita.modos[k] = LinhaAula{0,
                               {int(m.CodAtividade), int(m.CodModo), m.ComFigura ? -1 : 0,
                                m.ComTexto ? -1 : 0, m.ComSom ? -1 : 0, leadingNumber(m.Opcao)}};
  }
  if (base.linhasDeModo > n)
    for (auto it = feita.modos.begin(); it != feita.modos.end();)
      it = it->first > n ? feita.modos.erase(it) : ++it;

  // Options: each named slot of a command is that command's next row; the
  // command slots and an empty slot of no command are no rows.
  std::map<qint64, int> vistas;
  std::set<ChaveOpcao> escritas;
  for (int k = 1; k <= aula.Opcoes.ubound(); ++k) {
    const lesson::OpcaoAula& op = aula.Opcoes(k);
    if (op.Comando || !aula.OpcaoNomeada[size_t(k - 1)] || vazia(op)) continue;
    const ChaveOpcao chave{op.CodComando, ++vistas[op.CodComando]};
    const auto antes = base.opcoes.find(chave);
    QVariantList v = antes != base.opcoes.end() ? antes->second.valores : nulos(3);
    // An option's figure found neither by code nor by name keeps the row's own.
    if (const auto c = figura(op.CodFigura, op.Figura)) v[0] = *c;
    v[1] = op.CodAulaOpcao;
    v[2] = op.Texto;
    feita.opcoes[chave] = LinhaAula{0, v};
    escritas.insert(chave);
  }
  for (const auto& [chave, linha] : base.opcoes)
    if (!escritas.count(chave)) feita.opcoes.erase(chave);

  // Pieces: (i, j) by their numbers; a piece whose first part is marked new
  // goes and the pieces after it move up one number.
  const int rows = aula.Pecas.ubound(1);
  const int cols = aula.Pecas.ubound(2);
  if (inteira)
    for (auto it = feita.pecas.begin(); it != feita.pecas.end();)
      it = it->first.first > rows || it->first.second > cols ? feita.pecas.erase(it) : ++it;
  // A place the text left empty, where the lesson has no row, gets none, but
  // for the one that keeps a lesson with rows as many pieces and parts as the
  // text gives it (a worksheet finds its instructions by its number of pieces).
  std::map<ChavePeca, QVariantList> omitidas;
  int ultimaPeca = 0;
  int ultimaParte = 0;
  int p = 0;
  for (int i = 1; i <= rows; ++i) {
    ++p;
    if (aula.Pecas(i, 1).Nova) {
      for (int j = 1; j <= cols; ++j) feita.pecas.erase({i, j});
      --p;
      continue;
    }
    for (int j = 1; j <= cols; ++j) {
      const lesson::SubPeca& s = aula.Pecas(i, j);
      const auto antes = base.pecas.find({i, j});
      const bool tinha = antes != base.pecas.end();
      feita.pecas.erase({i, j});
      if (s.Nova) continue;
      ultimaPeca = qMax(ultimaPeca, p);
      ultimaParte = qMax(ultimaParte, j);
      QVariantList v = tinha ? antes->second.valores : nulos(7);
      // 0 AN_Cod, 1 FI_Cod, 2 SO_Cod, 3 SP_Identificador, 4 SP_Opcao, 5 SP_Texto, 6 SP_Contorno
      v[5] = s.Texto;
      // A figure or sound found neither by code nor by name keeps the row's
      // own; none given (no code, no file) is none.
      if (const auto c = figura(s.CodFigura, s.Figura))
        v[1] = *c;
      else if (s.Figura.isEmpty() && s.CodFigura == 0)
        v[1] = 0;
      if (const auto c = som(s.CodSom, s.Som))
        v[2] = *c;
      else if (s.Som.isEmpty() && s.CodSom == 0)
        v[2] = 0;
      v[6] = s.Contorno;
      // Animations: by code, else by their compiled text's name; a code
      // without a row is kept as it came. None given (no code, no text) is
      // none, as for figures and sounds: the author took it away.
      if (s.CodAnimacao != 0 && animacao(s.CodAnimacao)) {
        v[0] = s.CodAnimacao;
      } else if (!s.Animacao.isEmpty()) {
        if (const auto c = animacaoPorNome(nomeDeBusca(s.Animacao, false)))
          v[0] = *c;
        else if (s.CodAnimacao != 0)
          v[0] = s.CodAnimacao;
        else
          linhasDoLog << QStringLiteral("Animação não encontrada na Tabela AN_Cod=") +
                             QString::number(s.CodAnimacao) + QStringLiteral(" - ") + s.Animacao;
      } else if (s.CodAnimacao == 0) {
        v[0] = 0;
      }
      v[3] = int(s.Valor);
      v[4] = s.Opcao;
      if (!tinha && vazia(s))
        omitidas.try_emplace({p, j}, v);
      else
        feita.pecas[{p, j}] = LinhaAula{0, v};
    }
  }
  const auto alcanca = [&](auto&& naChave) {
    for (const auto& [chave, linha] : feita.pecas)
      if (naChave(chave)) return true;
    return false;
  };
  const auto repoe = [&](auto&& naChave) {
    for (const auto& [chave, valores] : omitidas)
      if (naChave(chave)) {
        feita.pecas[chave] = LinhaAula{0, valores};
        return;
      }
  };
  const auto naUltimaPeca = [&](const ChavePeca& k) { return k.first == ultimaPeca; };
  const auto naUltimaParte = [&](const ChavePeca& k) { return k.second == ultimaParte; };
  // A lesson with no row and nothing to store stays without rows.
  if (feita.pecas.empty()) return feita;
  if (ultimaPeca > 0 && !alcanca(naUltimaPeca)) repoe(naUltimaPeca);
  if (ultimaParte > 0 && !alcanca(naUltimaParte)) repoe(naUltimaParte);
  return feita;
}

// A value as a lesson program shows it: null travels as the empty field,
// which a number column reads as 0.
QString comoMostrado(const QVariant& v, bool texto) {
  const QString t = db::textoDoValor(v);
  return texto ? t : lesson::doubleText(leadingNumber(t));
}

// A piece's row that shows as an empty place: whether it is stored or not,
// a lesson program shows the same (a mode or an option row is one either way).
bool lugarVazio(const Tabela& t, const QVariantList& valores) {
  if (&t != &tabelaPecas()) return false;
  for (int c = 0; c < int(valores.size()); ++c) {
    const bool texto = t.colunasDeTexto.count(c) > 0;
    if (comoMostrado(valores[c], texto) != comoMostrado(QVariant(), texto)) return false;
  }
  return true;
}

// One table's part of the plan: every row of the lesson made what the
// author's lesson says, each value exactly as he sent it.
template <typename K>
void planeja(qint32 code, const Tabela& t, const std::map<K, LinhaAula>& agora,
             const std::map<K, LinhaAula>& feita, const LeitorDePecas& leitor, Plano& plano) {
  std::set<K> chaves;
  for (const auto& [k, l] : agora) chaves.insert(k);
  for (const auto& [k, l] : feita) chaves.insert(k);
  for (const K& k : chaves) {
    const auto s = agora.find(k);
    const auto f = feita.find(k);
    if (f == feita.end()) {
      plano.exclusoes.push_back({&t, s->second.rowid});
      if (!lugarVazio(t, s->second.valores))
        plano.diferencas << itemDe(k, s->second.valores, leitor) + QStringLiteral(": só na gravada");
      continue;
    }
    if (s == agora.end()) {
      plano.inclusoes.push_back({&t, chaveDe(code, k), f->second.valores});
      if (!lugarVazio(t, f->second.valores))
        plano.diferencas << itemDe(k, f->second.valores, leitor) + QStringLiteral(": só na sua");
      continue;
    }
    QStringList campos;
    for (int c = 0; c < int(t.colunas.size()); ++c) {
      const QVariant& gravado = s->second.valores[c];
      const QVariant& seu = f->second.valores[c];
      const bool texto = t.colunasDeTexto.count(c) > 0;
      const bool mostradoIgual = comoMostrado(gravado, texto) == comoMostrado(seu, texto);
      // Null, "" and "0" are three values: the author's is stored as he sent
      // it, but for a null he was shown as the empty field and left so.
      if (mesmoValor(gravado, seu) || (nulo(gravado) && mostradoIgual)) continue;
      plano.alteracoes[{&t, s->second.rowid}][c] = seu;
      if (mostradoIgual) continue;
      const QString nome = colunaDe(k, c, t, leitor);
      campos << (texto ? QStringLiteral("%1 %2 na gravada, %3 na sua")
                             .arg(nome, valorDe(k, c, gravado, leitor), valorDe(k, c, seu, leitor))
                       : nome);
    }
    if (!campos.isEmpty())
      plano.diferencas << itemDe(k, f->second.valores, leitor) + QStringLiteral(": ") +
                              campos.join(QStringLiteral("; "));
  }
}

// Writes the plan; the first write that fails, or none.
db::Fault escreve(BD& bd, const Plano& plano) {
  const QSqlDatabase db = bd.Source();
  const auto falhou = [](const Tabela& t, db::Fault f) {
    f.description = t.nome + QStringLiteral(": ") + f.description;
    return f;
  };
  for (const auto& [tabela, rowid] : plano.exclusoes)
    if (db::Fault f =
            db::exec(db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(tabela->nome), {rowid}))
      return falhou(*tabela, f);
  for (const auto& [alvo, colunas] : plano.alteracoes) {
    QStringList sets;
    QVariantList valores;
    for (const auto& [c, v] : colunas) {
      sets << alvo.first->colunas[c] + QStringLiteral(" = ?");
      valores << v;
    }
    valores << alvo.second;
    if (db::Fault f = db::exec(
            db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(alvo.first->nome, sets.join(u',')),
            valores))
      return falhou(*alvo.first, f);
  }
  for (const auto& inc : plano.inclusoes) {
    const QStringList colunas = inc.tabela->chaves + inc.tabela->colunas;
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    if (db::Fault f = db::exec(db,
                               QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(inc.tabela->nome, colunas.join(u','), marcas.join(u',')),
                               inc.chave + inc.valores))
      return falhou(*inc.tabela, f);
  }
  return {};
}

}  // namespace

QString LessonSave::perguntaConflito(qint32 code, bool conhecida, const QStringList& diferencas,
                                     const QString& maquina) {
  // A long list is cut: the author reads the first items and how many more there are.
  constexpr int kItens = 12;
  QStringList itens = diferencas.mid(0, kItens);
  if (diferencas.size() > kItens)
    itens << QStringLiteral("... e mais %1 diferença(s)").arg(diferencas.size() - kItens);
  // Who saved it since, as far as the revision tells.
  QString porque;
  if (!conhecida)
    porque = QStringLiteral(
                 "A aula %1 veio sem a revisão com que foi aberta: não se sabe se outra máquina a gravou "
                 "depois.")
                 .arg(code);
  else if (maquina.isEmpty())
    porque =
        QStringLiteral("A aula %1 foi alterada por outro programa depois que foi aberta aqui.").arg(code);
  else if (maquina == maquinaAtual())
    porque = QStringLiteral(
                 "A aula %1 foi gravada de novo nesta máquina, em outra edição, depois que foi "
                 "aberta aqui.")
                 .arg(code);
  else
    porque = QStringLiteral("A aula %1 foi gravada em outra máquina (%2) depois que foi aberta aqui.")
                 .arg(code)
                 .arg(maquina);
  return porque +
         QStringLiteral(
             " A aula gravada difere da sua em:\r\n\r\n%1\r\n\r\nSim: grava a sua aula inteira por cima da "
             "gravada.\r\nNão: mantém a aula gravada e a reabre aqui; a sua edição não é gravada.")
             .arg(itens.join(QStringLiteral("\r\n")));
}

bool LessonSave::confere(const QString& texto, qint32 code, EstruturaAula& aula, QString& motivo) {
  const LeituraEstrutura lida = LeEstruturaAula(texto, aula);
  if (!lida.aceita) {
    motivo = lida.motivo;
    return false;
  }
  if (code <= 0) {
    motivo = QStringLiteral("não há aula com esse código");
    return false;
  }
  return true;
}

void LessonSave::recusa(qint32 code, const QString& motivo) {
  bd_.Log(QStringLiteral("Aula %1 não gravada: %2").arg(code).arg(motivo));
  MsgAviso(QStringLiteral("A aula %1 não foi gravada: %2").arg(code).arg(motivo), vbExclamation);
}

Gravacao LessonSave::GravaTexto(const QString& texto) {
  const qint32 code = CodigoDoTexto(texto);
  EstruturaAula aula;
  QString motivo;
  if (!confere(texto, code, aula, motivo)) {
    recusa(code, motivo);
    return {Gravacao::Recusada, code, 0};
  }
  return GravaEstruturaAula(code, aula);
}

Gravacao LessonSave::GravaEstruturaAula(qint32 code, const EstruturaAula& aula) {
  const qint64 edicao = aula.revisao ? aula.revisao->edicao : 0;
  // The revision the author agreed to write his lesson over.
  std::optional<qint64> aceita;
  QStringList linhasDoLog;
  QString motivo;
  for (int pergunta = 0;; ++pergunta) {
    QStringList diferencas;
    qint64 gravada = 0;  // the stored revision
    QString maquina;     // whose manager stored it
    {
      // What is stored is read inside the transaction that writes: no other
      // machine writes in between.
      db::Transaction t(bd_);
      if (!t.began()) {
        // Another program holding the database in WAL is said as such, with what to do.
        motivo = db::heldInWal(t.falha()) ? t.falha().description : QStringLiteral("a transação não começou");
        break;
      }
      const auto existe = db::linhas(bd_.Source(),
                                     QStringLiteral("SELECT TA_TiposAula.TA_Nome FROM AU_Aulas LEFT JOIN "
                                                    "TA_TiposAula ON TA_TiposAula.TA_Cod = AU_Aulas.TA_Cod "
                                                    "WHERE AU_Aulas.AU_Cod = ?"),
                                     {code});
      if (!existe) {
        motivo = db::mensagemDeLeitura(existe.falha());
        break;
      }
      if (existe->empty()) {
        motivo = QStringLiteral("não há aula com esse código");
        break;
      }
      const auto lida = leAula(bd_.Source(), code, false);
      if (!lida) {
        motivo = db::mensagemDeLeitura(lida.falha());
        break;
      }
      gravada = lida->revisao;
      const qint64 gravadaPor = lida->edicao;
      maquina = lida->maquina;
      const LinhasDaAula agora = lida->linhas();
      // The lesson as its author was given it, as his own last save left it,
      // or as a save of his found it stored.
      const bool suaRevisao =
          aula.revisao && (gravada == aula.revisao->revisao || (edicao != 0 && gravadaPor == edicao) ||
                           vistaPor(lida->vistas, edicao));
      Midias midias(bd_);
      QStringList linhas;
      // Over another machine's save the author's lesson is the whole lesson:
      // what lies beyond his text is that machine's, named and written over.
      const LinhasDaAula feita = aplica(
          agora, aula, !suaRevisao, [&](qint32 c, const QString& a) { return midias.figura(c, a); },
          [&](qint32 c, const QString& a) { return midias.som(c, a); },
          [&](qint32 c) { return midias.animacao(c); },
          [&](const QString& n) { return midias.animacaoPorNome(n); }, linhas);
      if (midias.falha) {
        motivo = db::mensagemDeLeitura(midias.falha);
        break;
      }
      linhasDoLog = midias.linhas + linhas;
      Plano plano;
      const LeitorDePecas leitor = LeitorDePecas::para(db::textoDoValor(existe->front().front()), aula);
      planeja(code, tabelaModos(), agora.modos, feita.modos, leitor, plano);
      planeja(code, tabelaOpcoes(), agora.opcoes, feita.opcoes, leitor, plano);
      planeja(code, tabelaPecas(), agora.pecas, feita.pecas, leitor, plano);
      // A place stored twice ends with the author's row alone.
      for (const qint64 r : agora.pecasOcultas) plano.exclusoes.push_back({&tabelaPecas(), r});
      for (const qint64 r : agora.modosOcultos) plano.exclusoes.push_back({&tabelaModos(), r});
      if (suaRevisao || aceita == gravada || plano.diferencas.isEmpty()) {
        // The rows are the author's already: nothing is written and the
        // revision stays, so that no other author is asked about a save
        // that changed nothing.
        if (plano.inclusoes.empty() && plano.alteracoes.empty() && plano.exclusoes.empty()) {
          // Another save stored the lesson as he sent it: he has seen that
          // revision, and his next change is his own.
          if (!suaRevisao && aula.revisao && edicao != 0) {
            if (const db::Fault f = gravaVista(bd_.Source(), code, edicao)) {
              motivo = f.description;
              break;
            }
            if (!t.commit()) {
              motivo = QStringLiteral("a transação não terminou");
              break;
            }
          }
          for (const QString& l : linhasDoLog) bd_.Log(l);
          return {Gravacao::Gravada, code, edicao};
        }
        if (const db::Fault f = escreve(bd_, plano)) {
          motivo = f.description;
          break;
        }
        // A new revision, made by this editing: its author's next save is his own.
        if (const db::Fault f = gravaRevisao(bd_.Source(), code, edicao)) {
          motivo = f.description;
          break;
        }
        if (!t.commit()) {
          motivo = QStringLiteral("a transação não terminou");
          break;
        }
        for (const QString& l : linhasDoLog) bd_.Log(l);
        return {Gravacao::Gravada, code, edicao};
      }
      diferencas = plano.diferencas;
    }  // rolled back: the question is asked with nothing held
    if (pergunta == kPerguntas) {
      motivo = QStringLiteral("a aula continua a ser alterada em outra máquina");
      break;
    }
    const int resposta = MsgBox(perguntaConflito(code, aula.revisao.has_value(), diferencas, maquina),
                                vbYesNo | vbQuestion | vbDefaultButton2);
    if (resposta != vbYes) {
      bd_.Log(QStringLiteral("Aula %1 não gravada: o autor manteve a aula gravada").arg(code));
      return {Gravacao::Reabrir, code, edicao};
    }
    aceita = gravada;
  }
  for (const QString& l : linhasDoLog) bd_.Log(l);
  recusa(code, motivo);
  return {Gravacao::Recusada, code, edicao};
}

}  // namespace tavelo::manager
