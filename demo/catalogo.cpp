/*
 * Builds the demo catalogue from its content units, checks it and writes it into the suite's
 * databases. conteudos() collects the units listed in demo/conteudo/lista.h, and catalogo()
 * concatenates them once into a single Conteudo that the lookups scan. problemasDoCatalogo lists
 * duplicate codes and names, references to missing entries and malformed rows without stopping at
 * the first. gravaCatalogo turns the catalogue into rows and writes each database in its own
 * transaction. Each row is inserted only when no row with the same key columns exists, so running
 * it again adds only what is missing.
 */
#include "demo/catalogo.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

#include "common/db/engine.h"
#include "common/schema/sementes.h"
#include "common/util/paths.h"
#include "demo/conteudo/conteudos.h"

namespace tavelo::demo {

QString Contexto::pastaMidia() const { return caminho(QStringLiteral("Ruvo_MM")); }
QString Contexto::pastaJogos() const { return caminho(QStringLiteral("Zududo/Jogos")); }
// cleanPath collapses doubled separators and "." or ".." steps. An absolute relativo is returned
// by QDir::filePath as it stands rather than placed under pastaDados.
QString Contexto::caminho(const QString& relativo) const {
  return QDir::cleanPath(QDir(pastaDados).filePath(relativo));
}
QString Contexto::banco(schema::Banco b) const { return caminho(schema::nomeArquivo(b)); }

const QList<Conteudo>& conteudos() {
  // Built once, on the first call. The list header expands each TAVELO_DEMO_CONTEUDO(nome) entry
  // into a call to conteudo::nome(), so the units come in the header's order.
  static const QList<Conteudo> lista = [] {
    QList<Conteudo> l;
#define TAVELO_DEMO_CONTEUDO(nome) l.append(conteudo::nome());
#include "demo/conteudo/lista.h"
#undef TAVELO_DEMO_CONTEUDO
    return l;
  }();
  return lista;
}

const Conteudo& catalogo() {
  // Merged once, in unit order, with plain concatenation. An entry defined by two units appears
  // twice here, which is exactly what problemasDoCatalogo reports. References into this static
  // stay valid for the rest of the program.
  static const Conteudo todos = [] {
    Conteudo c;
    c.nome = QStringLiteral("demo");
    for (const Conteudo& u : conteudos()) {
      c.figuras += u.figuras;
      c.sons += u.sons;
      c.disciplinas += u.disciplinas;
      c.projetos += u.projetos;
      c.topicos += u.topicos;
      c.temas += u.temas;
      c.niveis += u.niveis;
      c.cursos += u.cursos;
      c.roteiros += u.roteiros;
      c.aulas += u.aulas;
      c.jogos += u.jogos;
      c.animacoes += u.animacoes;
      c.linhas += u.linhas;
      c.arquivos += u.arquivos;
      c.passos += u.passos;
    }
    return c;
  }();
  return todos;
}

const Figura* figura(const QString& nome) {
  // Linear scan in which the first match wins when a name is duplicated. The pointer refers into
  // the static catalogue; nullptr when no figure has that name.
  for (const Figura& f : catalogo().figuras)
    if (f.nome == nome) return &f;
  return nullptr;
}

const Som* som(const QString& nome) {
  for (const Som& s : catalogo().sons)
    if (s.nome == nome) return &s;
  return nullptr;
}

const Aula* aula(int codigo) {
  for (const Aula& a : catalogo().aulas)
    if (a.codigo == codigo) return &a;
  return nullptr;
}

const Roteiro* roteiro(int codigo) {
  for (const Roteiro& r : catalogo().roteiros)
    if (r.codigo == codigo) return &r;
  return nullptr;
}

// Copies of the lessons in the roteiro's own order, repeated if a code is listed twice. Codes with
// no lesson are skipped, and an unknown roteiro gives an empty list.
QList<Aula> aulasDoRoteiro(int codigo) {
  QList<Aula> out;
  if (const Roteiro* r = roteiro(codigo)) {
    for (int a : r->aulas)
      if (const Aula* x = aula(a)) out << *x;
  }
  return out;
}

namespace {

// Codes of one kind of entry, with what was found twice.
template <typename T, typename Chave>
QSet<Chave> chaves(const QList<T>& itens, Chave (*de)(const T&), const QString& tipo,
                   QStringList* problemas) {
  // Each repeat adds one message: a code seen three times gives two. The returned set of distinct
  // keys is what the reference checks below test against.
  QSet<Chave> vistos;
  for (const T& i : itens) {
    const Chave k = de(i);
    if (vistos.contains(k)) {
      *problemas << QStringLiteral("%1 %2 aparece duas vezes").arg(tipo).arg(k);
    }
    vistos.insert(k);
  }
  return vistos;
}

// The commands of each lesson kind: the seeds and the catalogue's own rows.
QSet<QString> comandosConhecidos(const Conteudo& c) {
  QSet<QString> out;
  // Key format shared with problemasDoCatalogo and leComandos. For example, kind 3 and command
  // "abrir" give "3\tABRIR", so command names match regardless of case.
  const auto chave = [](const QVariant& tipo, const QVariant& nome) {
    return QString::number(tipo.toInt()) + QLatin1Char('\t') + nome.toString().toUpper();
  };
  // Seed rows are read by position, taking their second and third values as kind and name.
  for (const QVariantList& l :
       schema::linhasSemente(schema::Banco::Aulas, QStringLiteral("CM_ComplementosDeAula")))
    out.insert(chave(l.value(1), l.value(2)));
  for (const Linha& l : c.linhas) {
    // compare returns nonzero for a different table, so only this table's rows of the lesson
    // database are kept. Their columns are found by name, and a row lacking either column adds
    // nothing.
    if (l.banco != schema::Banco::Aulas ||
        l.tabela.compare(QLatin1String("CM_ComplementosDeAula"), Qt::CaseInsensitive))
      continue;
    const qsizetype t = l.colunas.indexOf(QStringLiteral("TA_Cod")),
                    n = l.colunas.indexOf(QStringLiteral("CM_Nome"));
    if (t >= 0 && n >= 0) out.insert(chave(l.valores.value(t), l.valores.value(n)));
  }
  return out;
}

}  // namespace

// Returns every problem found as a readable message; an empty list means the catalogue is
// consistent.
QStringList problemasDoCatalogo(const Conteudo& c) {
  QStringList p;
  const auto nomes = [&](const auto& lista, const QString& tipo) {
    QSet<QString> vistos;
    for (const auto& m : lista) {
      if (vistos.contains(m.nome)) p << QStringLiteral("%1 \"%2\" aparece duas vezes").arg(tipo, m.nome);
      vistos.insert(m.nome);
    }
    return vistos;
  };
  const QSet<QString> figuras = nomes(c.figuras, QStringLiteral("figura"));
  const QSet<QString> sons = nomes(c.sons, QStringLiteral("som"));
  QSet<int> codFiguras, codSons;
  for (const Figura& f : c.figuras) {
    if (!f.desenho) p << QStringLiteral("figura \"%1\" sem desenho").arg(f.nome);
    // Only positive codes are checked for repeats, in line with linhasAulas, which writes a
    // FI_Figuras row only for those.
    if (f.codigo > 0 && codFiguras.contains(f.codigo))
      p << QStringLiteral("FI_Cod %1 aparece duas vezes").arg(f.codigo);
    codFiguras.insert(f.codigo);
  }
  for (const Som& s : c.sons) {
    if (s.codigo > 0 && codSons.contains(s.codigo))
      p << QStringLiteral("SO_Cod %1 aparece duas vezes").arg(s.codigo);
    codSons.insert(s.codigo);
  }
  // An empty name means no media. Any other name must belong to a catalogue figure or sound, since
  // names are what the rows are later resolved from.
  const auto midia = [&](const QString& fig, const QString& snd, const QString& onde) {
    if (!fig.isEmpty() && !figuras.contains(fig))
      p << onde + QStringLiteral(": figura \"%1\" não existe").arg(fig);
    if (!snd.isEmpty() && !sons.contains(snd)) p << onde + QStringLiteral(": som \"%1\" não existe").arg(snd);
  };

  const QSet<int> disc = chaves<Disciplina, int>(
      c.disciplinas, [](const Disciplina& x) { return x.codigo; }, QStringLiteral("disciplina"), &p);
  const QSet<int> proj = chaves<Projeto, int>(
      c.projetos, [](const Projeto& x) { return x.codigo; }, QStringLiteral("projeto"), &p);
  const QSet<int> top = chaves<Topico, int>(
      c.topicos, [](const Topico& x) { return x.codigo; }, QStringLiteral("tópico"), &p);
  const QSet<int> tem = chaves<Tema, int>(
      c.temas, [](const Tema& x) { return x.codigo; }, QStringLiteral("tema"), &p);
  const QSet<int> niv = chaves<Nivel, int>(
      c.niveis, [](const Nivel& x) { return x.codigo; }, QStringLiteral("nível"), &p);
  const QSet<int> cur = chaves<Curso, int>(
      c.cursos, [](const Curso& x) { return x.codigo; }, QStringLiteral("curso"), &p);
  // Only the duplicate check is needed here, because none of the entries checked below refers to a
  // roteiro by code.
  chaves<Roteiro, int>(
      c.roteiros, [](const Roteiro& x) { return x.codigo; }, QStringLiteral("roteiro"), &p);
  const QSet<int> aul = chaves<Aula, int>(
      c.aulas, [](const Aula& x) { return x.codigo; }, QStringLiteral("aula"), &p);
  const QSet<int> jog = chaves<Jogo, int>(
      c.jogos, [](const Jogo& x) { return x.codigo; }, QStringLiteral("jogo"), &p);
  const QSet<int> ani = chaves<Animacao, int>(
      c.animacoes, [](const Animacao& x) { return x.codigo; }, QStringLiteral("animação"), &p);

  for (const Disciplina& d : c.disciplinas)
    midia(d.figura, d.som, QStringLiteral("disciplina %1").arg(d.codigo));
  for (const Projeto& x : c.projetos) {
    midia(x.figura, x.som, QStringLiteral("projeto %1").arg(x.codigo));
    for (int d : x.disciplinas)
      if (!disc.contains(d)) p << QStringLiteral("projeto %1: disciplina %2 não existe").arg(x.codigo).arg(d);
  }
  for (const Topico& x : c.topicos) {
    midia(x.figura, x.som, QStringLiteral("tópico %1").arg(x.codigo));
    // Unlike a lesson's game, a topic's project has no "none" value: 0 must exist as a project
    // too.
    if (!proj.contains(x.projeto))
      p << QStringLiteral("tópico %1: projeto %2 não existe").arg(x.codigo).arg(x.projeto);
  }
  for (const Tema& x : c.temas) {
    midia(x.figura, x.som, QStringLiteral("tema %1").arg(x.codigo));
    if (!top.contains(x.topico))
      p << QStringLiteral("tema %1: tópico %2 não existe").arg(x.codigo).arg(x.topico);
  }
  for (const Nivel& x : c.niveis) midia(x.figura, x.som, QStringLiteral("nível %1").arg(x.codigo));
  for (const Roteiro& r : c.roteiros) {
    const QString onde = QStringLiteral("roteiro %1").arg(r.codigo);
    midia(r.figura, r.som, onde);
    if (!tem.contains(r.tema)) p << onde + QStringLiteral(": tema %1 não existe").arg(r.tema);
    if (!niv.contains(r.nivel)) p << onde + QStringLiteral(": nível %1 não existe").arg(r.nivel);
    if (!disc.contains(r.disciplina))
      p << onde + QStringLiteral(": disciplina %1 não existe").arg(r.disciplina);
    if (r.aulas.isEmpty()) p << onde + QStringLiteral(": sem aulas");
    for (int a : r.aulas)
      if (!aul.contains(a)) p << onde + QStringLiteral(": aula %1 não existe").arg(a);
    for (int k : r.cursos)
      if (!cur.contains(k)) p << onde + QStringLiteral(": curso %1 não existe").arg(k);
  }

  QSet<int> tipos;
  // The valid lesson kinds are the first value of each seed row of TA_TiposAula.
  for (const QVariantList& l : schema::linhasSemente(schema::Banco::Aulas, QStringLiteral("TA_TiposAula")))
    tipos.insert(l.value(0).toInt());
  const QSet<QString> comandos = comandosConhecidos(c);
  for (const Aula& a : c.aulas) {
    const QString onde = QStringLiteral("aula %1").arg(a.codigo);
    if (!tipos.contains(a.tipo)) p << onde + QStringLiteral(": tipo %1 não existe").arg(a.tipo);
    // A game code of 0 means the lesson has no game.
    if (a.jogo != 0 && !jog.contains(a.jogo)) p << onde + QStringLiteral(": jogo %1 não existe").arg(a.jogo);
    // A piece is identified by its (peca, parte) pair. Both numbers start at 1, and a pair may
    // appear only once per lesson.
    QSet<QPair<int, int>> partes;
    for (const Peca& x : a.pecas) {
      midia(x.figura, x.som, onde);
      if (x.peca < 1 || x.parte < 1)
        p << onde + QStringLiteral(": peça %1,%2 fora da tabela").arg(x.peca).arg(x.parte);
      if (partes.contains({x.peca, x.parte}))
        p << onde + QStringLiteral(": peça %1,%2 duas vezes").arg(x.peca).arg(x.parte);
      partes.insert({x.peca, x.parte});
      if (x.animacao != 0 && !ani.contains(x.animacao))
        p << onde + QStringLiteral(": animação %1 não existe").arg(x.animacao);
    }
    QSet<QString> usados;
    for (const Opcao& o : a.opcoes) {
      midia(o.figura, QString(), onde);
      // Built like comandosConhecidos' keys, so the command must belong to this lesson's own kind,
      // and a command used twice in one lesson is caught.
      const QString chave = QString::number(a.tipo) + QLatin1Char('\t') + o.comando.toUpper();
      if (!comandos.contains(chave))
        p << onde + QStringLiteral(": o tipo não tem o comando \"%1\"").arg(o.comando);
      if (usados.contains(chave)) p << onde + QStringLiteral(": comando \"%1\" duas vezes").arg(o.comando);
      usados.insert(chave);
      if (o.aula != 0 && !aul.contains(o.aula))
        p << onde + QStringLiteral(": aula %1 não existe").arg(o.aula);
    }
  }
  for (const Jogo& j : c.jogos) {
    // The game file must be a bare name: no separator of either kind and no "..".
    if (j.arquivo.contains(QLatin1Char('/')) || j.arquivo.contains(QLatin1Char('\\')) ||
        j.arquivo.contains(QLatin1String("..")))
      p << QStringLiteral("jogo %1: o arquivo deve ser um nome simples").arg(j.codigo);
  }
  for (const Linha& l : c.linhas) {
    // chave counts the leading columns that form the row's key, so it must lie between 1 and the
    // column count, and values must match the columns one to one. garanteLinha relies on this.
    if (l.colunas.size() != l.valores.size() || l.chave < 1 || l.chave > l.colunas.size())
      p << QStringLiteral("linha de %1: colunas, valores e chave não conferem").arg(l.tabela);
    else if (!schema::tabela(l.banco, l.tabela))
      p << QStringLiteral("linha de %1: a tabela não existe").arg(l.tabela);
  }
  for (const Arquivo& a : c.arquivos) {
    // File paths must be relative, free of "..", and carry content.
    if (a.caminho.isEmpty() || QDir::isAbsolutePath(a.caminho) || a.caminho.contains(QLatin1String("..")) ||
        !a.conteudo)
      p << QStringLiteral("arquivo \"%1\": caminho ou conteúdo inválido").arg(a.caminho);
  }
  for (const Passo& s : c.passos) {
    if (!s.faz) p << QStringLiteral("passo \"%1\" sem ação").arg(s.descricao);
  }
  return p;
}

namespace {

// Adds the row unless one with the same first `chave` columns exists.
bool garanteLinha(QSqlDatabase& db, const QString& tabela, const QStringList& colunas,
                  const QVariantList& valores, int chave, QString* erro) {
  // The table and column names are spliced into the SQL text, and only the values are bound. For
  // PRxDI with chave 2 this gives "SELECT count(*) FROM PRxDI WHERE PR_Cod = ? AND DI_Cod = ?".
  QStringList condicao;
  for (int i = 0; i < chave; ++i) condicao << colunas[i] + QStringLiteral(" = ?");
  QSqlQuery q(db);
  q.prepare(
      QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tabela, condicao.join(QStringLiteral(" AND "))));
  for (int i = 0; i < chave; ++i) q.addBindValue(valores[i]);
  if (!q.exec() || !q.next()) {
    if (erro) *erro = tabela + QStringLiteral(": ") + q.lastError().text();
    return false;
  }
  // An existing row is left unchanged. A catalogue edit to a non-key value therefore does not
  // reach a database that already holds that row.
  if (q.value(0).toInt() > 0) return true;
  QSqlQuery ins(db);
  ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabela, colunas.join(QStringLiteral(", ")),
                       QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
  for (const QVariant& v : valores) ins.addBindValue(v);
  if (!ins.exec()) {
    if (erro) *erro = tabela + QStringLiteral(": ") + ins.lastError().text();
    return false;
  }
  return true;
}

bool garante(QSqlDatabase& db, const Linha& l, QString* erro) {
  return garanteLinha(db, l.tabela, l.colunas, l.valores, l.chave, erro);
}

// Runs the writer inside one transaction on a connection of its own.
bool naTransacao(const QString& arquivo, const std::function<bool(QSqlDatabase&)>& escreve, QString* erro) {
  // Each call gets a connection name of its own. The counter is atomic, so calls made at the same
  // time never share a name.
  static std::atomic<int> contador{0};
  const QString nome = QStringLiteral("tavelo_demo_%1").arg(contador++);
  bool ok = false;
  {
    // Opened as the programs open it: never through WAL on a network folder.
    QSqlDatabase db;
    if (const db::Fault f = db::openDatabase(arquivo, nome, db::OpenMode::Existing, db)) {
      if (erro) *erro = f.description;
    } else {
      // When the writer fails, everything it wrote is rolled back. A failed commit also makes the
      // result false.
      ok = db.transaction() && escreve(db);
      ok = ok ? db.commit() : (db.rollback(), false);
    }
  }
  db::closeDatabase(nome);
  return ok;
}

constexpr int kSim = -1;  // the databases' yes

// The lesson database's rows of the catalogue, in an order that keeps every
// reference pointing at a row written before it.
QList<Linha> linhasAulas(const Conteudo& c, const QHash<QString, int>& comandos) {
  using schema::Banco;
  using L = QVariantList;
  // Media are looked up by name. An unknown or empty name yields 0 from value(), so such rows
  // store code 0.
  QHash<QString, int> figuras, sons;
  for (const Figura& f : c.figuras) figuras.insert(f.nome, f.codigo);
  for (const Som& s : c.sons) sons.insert(s.nome, s.codigo);
  const auto fig = [&](const QString& nome) { return figuras.value(nome); };
  const auto snd = [&](const QString& nome) { return sons.value(nome); };
  const auto linha = [](const char* tabela, QStringList colunas, L valores, int chave) {
    return Linha{Banco::Aulas, QString::fromLatin1(tabela), std::move(colunas), std::move(valores), chave};
  };
  QList<Linha> out;
  for (const Figura& f : c.figuras)
    if (f.codigo > 0) out << linha("FI_Figuras", {"FI_Cod", "FI_NomeArq"}, L{f.codigo, f.nome}, 1);
  for (const Som& s : c.sons)
    if (s.codigo > 0) out << linha("SO_Sons", {"SO_Cod", "SO_NomeArq"}, L{s.codigo, s.nome}, 1);
  for (const Animacao& a : c.animacoes)
    out << linha("AN_Animacoes", {"AN_Cod", "AN_Compilada", "AN_Descricao"},
                 L{a.codigo, a.compilada, a.descricao}, 1);
  for (const Disciplina& d : c.disciplinas)
    out << linha("DI_Disciplinas", {"DI_Cod", "DI_Nome", "DI_Filtro", "FI_Cod", "SO_Cod"},
                 L{d.codigo, d.nome, d.filtro, fig(d.figura), snd(d.som)}, 1);
  for (const Projeto& x : c.projetos) {
    out << linha("PR_Projeto", {"PR_Cod", "PR_Nome", "FI_Cod", "SO_Cod"},
                 L{x.codigo, x.nome, fig(x.figura), snd(x.som)}, 1);
    for (int d : x.disciplinas) out << linha("PRxDI", {"PR_Cod", "DI_Cod"}, L{x.codigo, d}, 2);
  }
  for (const Topico& x : c.topicos)
    out << linha("TO_Topicos", {"TO_Cod", "TO_Nome", "FI_Cod", "SO_Cod", "PR_Cod"},
                 L{x.codigo, x.nome, fig(x.figura), snd(x.som), x.projeto}, 1);
  for (const Tema& x : c.temas)
    out << linha("TE_Temas", {"TE_Cod", "TE_Nome", "FI_Cod", "SO_Cod", "TO_Cod"},
                 L{x.codigo, x.nome, fig(x.figura), snd(x.som), x.topico}, 1);
  for (const Nivel& x : c.niveis)
    out << linha("NI_Niveis", {"NI_Cod", "NI_Sigla", "FI_Cod", "SO_Cod", "NI_Dificuldade"},
                 L{x.codigo, x.sigla, fig(x.figura), snd(x.som), x.dificuldade}, 1);
  for (const Curso& x : c.cursos)
    out << linha("CL_ClassificaBancoDeDados", {"CL_Cod", "CL_Nome"}, L{x.codigo, x.nome}, 1);
  for (const Jogo& j : c.jogos)
    out << linha("JG_Jogos", {"JG_Cod", "JG_Nome", "JG_Descricao", "JG_Arquivo"},
                 L{j.codigo, j.nome, j.descricao, j.arquivo}, 1);
  for (const Aula& a : c.aulas) {
    out << linha("AU_Aulas", {"AU_Cod", "AU_Nome", "TA_Cod", "JG_Cod"}, L{a.codigo, a.nome, a.tipo, a.jogo},
                 1);
    // SM_Sequencia numbers the modes from 1 in list order. Flags are stored as kSim or 0, and an
    // empty opcao is stored as 0.
    for (int i = 0; i < a.modos.size(); ++i) {
      const Modo& m = a.modos[i];
      out << linha(
          "SM_SubModos",
          {"AU_Cod", "SM_Sequencia", "AT_Cod", "MD_Cod", "SM_Figura", "SM_Texto", "SM_Som", "SM_Opcao"},
          L{a.codigo, i + 1, m.atividade, m.modo, m.figura ? kSim : 0, m.texto ? kSim : 0, m.som ? kSim : 0,
            m.opcao.isEmpty() ? QVariant(0) : QVariant(m.opcao)},
          2);
    }
    for (const Opcao& o : a.opcoes) {
      // A command the database does not know resolves to code 0.
      const int comando = comandos.value(QString::number(a.tipo) + QLatin1Char('\t') + o.comando.toUpper());
      out << linha("OA_OpcoesDeAula", {"AU_Cod", "CM_Cod", "FI_Cod", "OA_Aula", "OA_Texto"},
                   L{a.codigo, comando, fig(o.figura), o.aula, o.texto}, 2);
    }
    for (const Peca& x : a.pecas)
      out << linha("SP_SubPecas",
                   {"AU_Cod", "SP_SeqPeca", "SP_SeqSubPeca", "AN_Cod", "FI_Cod", "SO_Cod", "SP_Identificador",
                    "SP_Opcao", "SP_Texto", "SP_Contorno"},
                   L{a.codigo, x.peca, x.parte, x.animacao, fig(x.figura), snd(x.som), x.valor, x.opcao,
                     x.texto, x.contorno},
                   3);
  }
  for (const Roteiro& r : c.roteiros) {
    out << linha(
        "RO_Roteiros", {"RO_Cod", "RO_Nome", "FI_Cod", "SO_Cod", "TE_Cod", "NI_Cod", "DI_Cod", "RO_Pronta"},
        L{r.codigo, r.nome, fig(r.figura), snd(r.som), r.tema, r.nivel, r.disciplina, r.pronto ? kSim : 0},
        1);
    // ROAU_Seq keeps the roteiro's lesson order, counted from 1. The key is roteiro plus sequence.
    for (int i = 0; i < r.aulas.size(); ++i)
      out << linha("ROxAU", {"RO_Cod", "ROAU_Seq", "AU_Cod"}, L{r.codigo, i + 1, r.aulas[i]}, 2);
    for (int k : r.cursos) out << linha("ROxCL", {"RO_Cod", "CL_Cod"}, L{r.codigo, k}, 2);
  }
  return out;
}

// CM_Cod of each kind's command by "<TA_Cod> TAB <CM_Nome in capitals>".
bool leComandos(QSqlDatabase& db, QHash<QString, int>* comandos, QString* erro) {
  // The kind is read as text, so an integer TA_Cod of 3 gives "3", matching the QString::number
  // keys built by linhasAulas.
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT TA_Cod, CM_Nome, CM_Cod FROM CM_ComplementosDeAula"))) {
    if (erro) *erro = QStringLiteral("CM_ComplementosDeAula: ") + q.lastError().text();
    return false;
  }
  while (q.next())
    comandos->insert(q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString().toUpper(),
                     q.value(2).toInt());
  return true;
}

}  // namespace

// The lesson database is written first, then Cadastros, then Desenhos, each in its own
// transaction. The && stops at the first failure, but a database already committed keeps its rows.
// erro then holds the failing table's error.
bool gravaCatalogo(const Conteudo& c, const Contexto& contexto, QString* erro) {
  using schema::Banco;
  const auto ehComando = [](const Linha& l) {
    return l.tabela.compare(QLatin1String("CM_ComplementosDeAula"), Qt::CaseInsensitive) == 0;
  };
  const auto escreve = [&](Banco banco) {
    return naTransacao(
        contexto.banco(banco),
        [&](QSqlDatabase& db) {
          // Options find their command's code in the database, so the kinds'
          // own rows (seeds and the catalogue's additions) go first.
          if (banco == Banco::Aulas) {
            // Command rows are written before leComandos reads the table, so options can resolve
            // commands added by the catalogue as well as seeded ones.
            for (const Linha& l : c.linhas)
              if (l.banco == banco && ehComando(l) && !garante(db, l, erro)) return false;
            QHash<QString, int> comandos;
            if (!leComandos(db, &comandos, erro)) return false;
            for (const Linha& l : linhasAulas(c, comandos))
              if (!garante(db, l, erro)) return false;
          }
          // The remaining rows are written last: for the lesson database, every row except the
          // command rows already written above; for the other databases, all of their rows.
          for (const Linha& l : c.linhas)
            if (l.banco == banco && !(banco == Banco::Aulas && ehComando(l)) && !garante(db, l, erro))
              return false;
          return true;
        },
        erro);
  };
  return escreve(Banco::Aulas) && escreve(Banco::Cadastros) && escreve(Banco::Desenhos);
}

}  // namespace tavelo::demo
