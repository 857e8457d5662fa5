#include "manager/core/lesson_save.h"

#include <functional>
#include <optional>
#include <set>

#include "common/db/bd.h"
#include "common/db/transaction.h"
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

// Two values a lesson text carries alike: null travels as the empty field,
// which comes back as the empty text or as 0. A save never turns one into the
// other by itself, and no such difference is another machine's change.
bool mesmoNoTexto(const QVariant& a, const QVariant& b) {
  if (mesmoValor(a, b)) return true;
  const auto vazio = [](const QVariant& v) {
    const QString t = db::textoDoValor(v);
    return t.isEmpty() || t == QLatin1String("0");
  };
  return (nulo(a) && vazio(b)) || (nulo(b) && vazio(a));
}

bool iguais(const QVariantList& a, const QVariantList& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype c = 0; c < a.size(); ++c)
    if (!mesmoNoTexto(a[c], b[c])) return false;
  return true;
}

QVariantList nulos(qsizetype n) { return QVariantList(n, QVariant()); }

// A table as the save writes it: its name, key columns, value columns, and
// how a teacher reads one of its items.
struct Tabela {
  QString nome;
  QStringList chaves;
  const QStringList& colunas;
  QStringList nomesDasColunas;  // as the question names them
};

const Tabela& tabelaPecas() {
  static const Tabela t{
      QStringLiteral("SP_SubPecas"),
      {QStringLiteral("AU_Cod"), QStringLiteral("SP_SeqPeca"), QStringLiteral("SP_SeqSubPeca")},
      colunasPeca(),
      {QStringLiteral("animação"), QStringLiteral("figura"), QStringLiteral("som"), QStringLiteral("valor"),
       QStringLiteral("opção"), QStringLiteral("texto"), QStringLiteral("contorno")}};
  return t;
}

const Tabela& tabelaModos() {
  static const Tabela t{QStringLiteral("SM_SubModos"),
                        {QStringLiteral("AU_Cod"), QStringLiteral("SM_Sequencia")},
                        colunasModo(),
                        {QStringLiteral("atividade"), QStringLiteral("modo"), QStringLiteral("com figura"),
                         QStringLiteral("com texto"), QStringLiteral("com som"), QStringLiteral("opção")}};
  return t;
}

const Tabela& tabelaOpcoes() {
  static const Tabela t{QStringLiteral("OA_OpcoesDeAula"),
                        {QStringLiteral("AU_Cod"), QStringLiteral("CM_Cod")},
                        colunasOpcao(),
                        {QStringLiteral("figura"), QStringLiteral("aula ligada"), QStringLiteral("texto")}};
  return t;
}

QVariantList chaveDe(qint32 code, const ChavePeca& k) { return {code, k.first, k.second}; }
QVariantList chaveDe(qint32 code, int k) { return {code, k}; }
QVariantList chaveDe(qint32 code, const ChaveOpcao& k) { return {code, k.first}; }

QString itemDe(const ChavePeca& k) { return QStringLiteral("peça %1, parte %2").arg(k.first).arg(k.second); }
QString itemDe(int k) { return QStringLiteral("modo %1").arg(k); }
QString itemDe(const ChaveOpcao& k) {
  return k.second > 1 ? QStringLiteral("opção %1 do comando %2").arg(k.second).arg(k.first)
                      : QStringLiteral("opção do comando %1").arg(k.first);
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

// What a save writes into the rows stored now, and what it must ask first.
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
  // Fields both the author and another machine changed, not decided yet.
  QStringList perguntas;
  QStringList assinaturas;
};

// What the save made of the rows given with the text applied, as the manager
// has always applied a text (see lesson_save.h).
LinhasDaAula aplica(const LinhasDaAula& base, const EstruturaAula& aula,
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
      // without a row is kept as it came.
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

// One table's part of the plan: for each item the author changed (the text
// applied to the base differs from the base), its change goes into the rows
// stored now where they still hold the base's value, or already hold the
// author's; anything else is another machine's change and is asked about.
template <typename K>
void funde(qint32 code, const Tabela& t, const std::map<K, LinhaAula>& base,
           const std::map<K, LinhaAula>& feita, const std::map<K, LinhaAula>& agora,
           const std::map<QString, bool>& decisoes, Plano& plano) {
  const auto acha = [](const std::map<K, LinhaAula>& m, const K& k) -> const LinhaAula* {
    const auto it = m.find(k);
    return it == m.end() ? nullptr : &it->second;
  };
  // Whether the author's side goes over the other machine's; an undecided
  // field is asked about (and kept as it is meanwhile).
  const auto doAutor = [&](const K& k, int coluna, const QString& deles, const QString& seu) {
    const QString assinatura = t.nome + QLatin1Char('|') + itemDe(k) + QLatin1Char('|') +
                               QString::number(coluna) + QLatin1Char('|') + deles + QLatin1Char('|') + seu;
    if (const auto it = decisoes.find(assinatura); it != decisoes.end()) return it->second;
    const QString campo = coluna >= 0 ? QStringLiteral(" (%1)").arg(t.nomesDasColunas[coluna]) : QString();
    plano.perguntas
        << QStringLiteral("%1%2: na outra máquina %3, na sua %4").arg(itemDe(k), campo, deles, seu);
    plano.assinaturas << assinatura;
    return false;
  };
  std::set<K> chaves;
  for (const auto& [k, l] : base) chaves.insert(k);
  for (const auto& [k, l] : feita) chaves.insert(k);
  for (const K& k : chaves) {
    const LinhaAula* b = acha(base, k);
    const LinhaAula* f = acha(feita, k);
    const LinhaAula* s = acha(agora, k);
    if (b && f && iguais(b->valores, f->valores)) continue;
    if (b && !f) {  // the author's save removes it
      if (!s) continue;
      if (iguais(s->valores, b->valores) ||
          doAutor(k, -1, QStringLiteral("alterada"), QStringLiteral("apagada")))
        plano.exclusoes.push_back({&t, s->rowid});
      continue;
    }
    if (!b) {  // the author's save adds it
      if (!s) {
        plano.inclusoes.push_back({&t, chaveDe(code, k), f->valores});
        continue;
      }
      for (int c = 0; c < int(t.colunas.size()); ++c)
        if (!mesmoNoTexto(s->valores[c], f->valores[c]) &&
            doAutor(k, c, valorLegivel(s->valores[c]), valorLegivel(f->valores[c])))
          plano.alteracoes[{&t, s->rowid}][c] = f->valores[c];
      continue;
    }
    if (!s) {  // changed by the author, removed on another machine
      if (doAutor(k, -1, QStringLiteral("apagada"), QStringLiteral("alterada")))
        plano.inclusoes.push_back({&t, chaveDe(code, k), f->valores});
      continue;
    }
    for (int c = 0; c < int(t.colunas.size()); ++c) {
      if (mesmoNoTexto(f->valores[c], b->valores[c]) || mesmoNoTexto(s->valores[c], f->valores[c])) continue;
      if (mesmoNoTexto(s->valores[c], b->valores[c]) ||
          doAutor(k, c, valorLegivel(s->valores[c]), valorLegivel(f->valores[c])))
        plano.alteracoes[{&t, s->rowid}][c] = f->valores[c];
    }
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

QString LessonSave::perguntaConflito(qint32 code, const QStringList& itens) {
  return QStringLiteral(
             "A aula %1 foi alterada em outra máquina depois que foi aberta aqui, nos mesmos itens que você "
             "alterou:\r\n\r\n%2\r\n\r\nSim: grava a sua versão destes itens por cima da outra.\r\nNão: "
             "mantém "
             "nestes itens o que a outra máquina gravou e grava as suas outras alterações.\r\nCancelar: não "
             "grava nada agora (a sua edição continua aberta).")
      .arg(code)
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

bool LessonSave::GravaTexto(const QString& texto) {
  const qint32 code = CodigoDoTexto(texto);
  EstruturaAula aula;
  QString motivo;
  if (!confere(texto, code, aula, motivo)) {
    recusa(code, motivo);
    return false;
  }
  return GravaEstruturaAula(code, aula);
}

bool LessonSave::GravaEstruturaAula(qint32 code, const EstruturaAula& aula) {
  std::map<QString, bool> decisoes;
  QStringList linhasDoLog;
  LinhasDaAula feitaDoAutor;
  QString motivo;
  bool gravada = false;
  for (int pergunta = 0; pergunta <= kPerguntas && motivo.isEmpty() && !gravada; ++pergunta) {
    Plano plano;
    {
      // What is stored is read inside the transaction that writes: no other
      // machine writes in between.
      db::Transaction t(bd_);
      if (!t.began()) {
        motivo = QStringLiteral("a transação não começou");
        break;
      }
      const auto existe =
          db::linhas(bd_.Source(), QStringLiteral("SELECT 1 FROM AU_Aulas WHERE AU_Cod = ?"), {code});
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
      const LinhasDaAula agora = lida->linhas();
      // Without the rows its author was given, the text is the whole lesson.
      const LinhasDaAula* dada = texts_.base(code);
      const LinhasDaAula& base = dada ? *dada : agora;
      Midias midias(bd_);
      QStringList linhas;
      const LinhasDaAula feita = aplica(
          base, aula, [&](qint32 c, const QString& a) { return midias.figura(c, a); },
          [&](qint32 c, const QString& a) { return midias.som(c, a); },
          [&](qint32 c) { return midias.animacao(c); },
          [&](const QString& n) { return midias.animacaoPorNome(n); }, linhas);
      if (midias.falha) {
        motivo = db::mensagemDeLeitura(midias.falha);
        break;
      }
      linhasDoLog = midias.linhas + linhas;
      funde(code, tabelaModos(), base.modos, feita.modos, agora.modos, decisoes, plano);
      funde(code, tabelaOpcoes(), base.opcoes, feita.opcoes, agora.opcoes, decisoes, plano);
      funde(code, tabelaPecas(), base.pecas, feita.pecas, agora.pecas, decisoes, plano);
      if (plano.perguntas.isEmpty()) {
        if (const db::Fault f = escreve(bd_, plano)) {
          motivo = f.description;
          break;
        }
        if (!t.commit()) {
          motivo = QStringLiteral("a transação não terminou");
          break;
        }
        feitaDoAutor = feita;
        gravada = true;
        break;
      }
    }  // rolled back: the question is asked with nothing held
    if (pergunta == kPerguntas) {
      motivo = QStringLiteral("a aula continua a ser alterada em outra máquina");
      break;
    }
    const int resposta =
        MsgBox(perguntaConflito(code, plano.perguntas), vbYesNoCancel | vbQuestion | vbDefaultButton2);
    if (resposta == vbCancel) {
      motivo = QStringLiteral("a gravação foi cancelada");
      break;
    }
    for (const QString& a : plano.assinaturas) decisoes[a] = resposta == vbYes;
  }
  for (const QString& l : linhasDoLog) bd_.Log(l);
  if (!gravada) {
    recusa(code, motivo);
    return false;
  }
  // The author's program holds what it sent: the base of its next save.
  texts_.setBase(code, std::move(feitaDoAutor));
  return true;
}

}  // namespace tavelo::manager
