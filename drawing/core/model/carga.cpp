/*
 * Turns the stored rows of a lesson (Zudozir.MDB), or of a pupil's drawing (CADASTROS.MDB plus its
 * base lesson), into a Desenho, and keeps a text copy of those rows. A load reads every table
 * first with bound queries in rowid order. It then fills a copy of the drawing, which replaces the
 * caller's only when every read succeeded. versaoDaAula and versaoDoDesenho return the same row
 * text, and Partes_Alteradas compares two such texts table by table to name what changed.
 * BancosDesenho's lookups supply names, colours and types while filling, so a load needs the banks
 * open.
 */
#include "drawing/core/model/carga.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "common/util/text_routines.h"
#include "drawing/core/model/numeros.h"
#include "drawing/core/model/objetos.h"

namespace tavelo::drawing {

namespace {

using db::Result;

// One table's rows of one drawing, in table order.
db::Fault leTabela(const QSqlDatabase& banco, const QString& tabela, qint32 codigo, Result& out) {
  const db::Lido<Result> lido =
      db::le(banco, QStringLiteral("SELECT * FROM %1 WHERE DS_Cod = ? ORDER BY rowid").arg(tabela), {codigo});
  // out is written only on success, so a failed read leaves it as it was.
  if (!lido) return lido.falha();
  out = *lido;
  return {};
}

// A row of a read, its values by column name.
class Linha {
 public:
  // Holds references into the Result, so a Linha must not outlive the read it came from.
  Linha(const Result& r, size_t i) : r_(r), v_(r.rows[i]) {}
  QVariant valor(QStringView nome) const {
    // Columns are found by name, ignoring case. A missing column yields a null value, which numero
    // reads as 0 and texto as empty text.
    for (size_t c = 0; c < r_.columns.size() && c < v_.size(); ++c)
      if (r_.columns[c].name.compare(nome, Qt::CaseInsensitive) == 0) return v_[c];
    return {};
  }
  // An empty column reads 0, as the record sets read it.
  double numero(QStringView nome) const { return leadingNumber(valor(nome).toString()); }
  QString texto(QStringView nome) const { return valor(nome).toString(); }

 private:
  const Result& r_;
  const std::vector<QVariant>& v_;
};

// The rows of a read as text: every value, null apart from the empty text.
void textoDe(const QString& tabela, const Result& r, QString& out) {
  out += tabela + u'\n';
  for (const auto& linha : r.rows) {
    // A null value is written as a marker character so it differs from empty text. Each value ends
    // with a tab and each row with a newline, so a row line never equals a table's name.
    for (const QVariant& v : linha) out += (v.isNull() ? QStringLiteral("\x01") : v.toString()) + u'\t';
    out += u'\n';
  }
}

// The stored rows of a lesson or of a pupil's drawing.
struct LinhasAula {
  Result cabecalho, pares, objetos, carimbos, icones;
  QString texto() const {
    QString t;
    textoDe(QStringLiteral("DS_Desenhos"), cabecalho, t);
    textoDe(QStringLiteral("AM_AtividadesModos"), pares, t);
    textoDe(QStringLiteral("OB_Objetos"), objetos, t);
    textoDe(QStringLiteral("CA_Carimbos"), carimbos, t);
    textoDe(QStringLiteral("IC_Icones"), icones, t);
    return t;
  }
};
struct LinhasDesenho {
  Result cabecalho, objetos;
  QString texto() const {
    QString t;
    textoDe(QStringLiteral("DS_Desenhos"), cabecalho, t);
    textoDe(QStringLiteral("OB_Objetos"), objetos, t);
    return t;
  }
};

db::Fault leAula(const QSqlDatabase& banco, qint32 codigo, LinhasAula& l) {
  // The first table that fails stops the read and its fault is returned.
  if (db::Fault f = leTabela(banco, QStringLiteral("DS_Desenhos"), codigo, l.cabecalho)) return f;
  if (db::Fault f = leTabela(banco, QStringLiteral("AM_AtividadesModos"), codigo, l.pares)) return f;
  if (db::Fault f = leTabela(banco, QStringLiteral("OB_Objetos"), codigo, l.objetos)) return f;
  if (db::Fault f = leTabela(banco, QStringLiteral("CA_Carimbos"), codigo, l.carimbos)) return f;
  return leTabela(banco, QStringLiteral("IC_Icones"), codigo, l.icones);
}

db::Fault leDesenho(const QSqlDatabase& banco, qint32 codigo, LinhasDesenho& l) {
  if (db::Fault f = leTabela(banco, QStringLiteral("DS_Desenhos"), codigo, l.cabecalho)) return f;
  return leTabela(banco, QStringLiteral("OB_Objetos"), codigo, l.objetos);
}

// The header of a drawing's row.
void preencheCabecalho(const Linha& l, Desenho& d, BancosDesenho& b) {
  CabecalhoDesenho& c = d.cabecalho;
  c.FI_Cod = inteiro32(l.numero(u"FI_Cod"));
  c.FI_NomeArq = c.FI_Cod > 0 ? b.nomeFigura(c.FI_Cod) : QString();
  const qint32 som = inteiro32(l.numero(u"SO_Cod"));
  // The sound code is kept as the number's text, so 0 becomes "0".
  c.SO_Cod = QString::number(som);
  c.SO_NomeArq = som > 0 ? b.nomeSom(som) : QString();
  c.DS_Texto = l.texto(u"DS_Texto");
  c.CR_Rgb = b.rgbCor(inteiro32(l.numero(u"CR_Cod")));
}

// The pairs of one lesson; the array takes the size of the whole table. A
// lesson without pairs leaves the earlier ones.
db::Fault preenchePares(const QSqlDatabase& banco, const Result& pares, Desenho& d) {
  if (pares.rows.empty()) return {};
  const db::Lido<db::Linhas> total =
      db::linhas(banco, QStringLiteral("SELECT COUNT(*) FROM AM_AtividadesModos"));
  if (!total) return total.falha();
  const int n = total->empty() ? 0 : total->front().front().toInt();
  dimensiona(d.AtividadesModos, n);
  // Take a table of 10 pairs and a lesson with 2: the array is sized for 10 and entries 1 and 2
  // are filled. Atividade and ModoAtual then come from entry 2, the last one read.
  for (int i = 1; i <= n && size_t(i) <= pares.rows.size(); ++i) {
    const Linha l(pares, size_t(i - 1));
    AtividadeModo& p = d.AtividadesModos[i];
    p.DA_Cod = inteiro16(l.numero(u"DA_Cod"));
    p.DM_Cod = inteiro16(l.numero(u"DM_Cod"));
    d.Atividade = p.DA_Cod;
    d.ModoAtual = p.DM_Cod;
  }
  return {};
}

void preencheObjetos(const Result& objetos, Desenho& d, BancosDesenho& b) {
  // In the order of their sequence numbers, rows of one number in table order.
  std::vector<size_t> ordem(objetos.rows.size());
  std::iota(ordem.begin(), ordem.end(), size_t(0));
  // stable_sort keeps rows with equal sequence numbers in table order: sequences 3, 1, 3 give rows
  // 1, 0, 2.
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t x, size_t y) {
    return Linha(objetos, x).numero(u"OB_Sequencia") < Linha(objetos, y).numero(u"OB_Sequencia");
  });
  dimensiona(d.Objetos, int(ordem.size()));
  for (size_t i = 0; i < ordem.size(); ++i) {
    const Linha l(objetos, ordem[i]);
    ObjetoAula& o = d.Objetos[qsizetype(i) + 1];
    o.TP_Cod = inteiro32(l.numero(u"TP_Cod"));
    if (o.TP_Cod > 0) o.TP_Tipo = b.nomeTipo(o.TP_Cod);
    o.OB_Sequencia = inteiro16(l.numero(u"OB_Sequencia"));
    o.OB_Ordem = inteiro16(l.numero(u"OB_Ordem"));
    // An order of 0 falls back to the sequence number.
    if (o.OB_Ordem == 0) o.OB_Ordem = o.OB_Sequencia;
    o.CR_Cod = inteiro32(l.numero(u"CR_Cod"));
    if (o.CR_Cod > 0) o.CR_Rgb = b.rgbCor(o.CR_Cod);
    o.OB_Detalhe = l.texto(u"OB_Detalhe");
    o.OB_X1 = simples(l.numero(u"OB_X1"));
    o.OB_Y1 = simples(l.numero(u"OB_Y1"));
    o.OB_X2 = simples(l.numero(u"OB_X2"));
    o.OB_Y2 = simples(l.numero(u"OB_Y2"));
    o.OB_Fixo = l.numero(u"OB_Fixo") != 0;
    o.FI_Cod = inteiro32(l.numero(u"FI_Cod"));
    if (o.FI_Cod > 0) o.FI_NomeArq = b.nomeFigura(o.FI_Cod);
    // An image object's figure that its code cannot name rides in the detail column.
    const bool forma = figuraDeForma(o.TP_Cod, o.OB_Detalhe);
    // A figure object with FI_Cod 0 and detail "a.bmp" takes "a.bmp" as its file, and its detail
    // is cleared. One whose code names a different file keeps its detail.
    if (forma || (o.TP_Cod == tipo::Figura && !o.OB_Detalhe.isEmpty())) {
      if (o.FI_NomeArq.isEmpty()) o.FI_NomeArq = o.OB_Detalhe;
      if (forma || o.FI_NomeArq == o.OB_Detalhe) o.OB_Detalhe.clear();
    }
    o.SO_Cod = inteiro32(l.numero(u"SO_Cod"));
  }
}

void preencheCarimbos(const Result& r, QStringView sequencia, QList<Carimbo>& lista, BancosDesenho& b) {
  dimensiona(lista, int(r.rows.size()));
  // Rows stay in table order; Seq is read from the given column but is not used to sort.
  for (size_t i = 0; i < r.rows.size(); ++i) {
    const Linha l(r, i);
    Carimbo& c = lista[qsizetype(i) + 1];
    c.Seq = inteiro16(l.numero(sequencia));
    c.FI_Cod = inteiro32(l.numero(u"FI_Cod"));
    c.Arquivo = c.FI_Cod > 0 ? b.nomeFigura(c.FI_Cod) : QString();
  }
}

// A load needs the lookups of names, colours and types, read when the
// databases were opened.
db::Fault semBancos() {
  return db::Fault{db::kProvider, QStringLiteral("Os bancos de dados de desenhos não estão abertos.")};
}

}  // namespace

QString ondeAula(qint32 codigo) { return QStringLiteral("Zudozir.MDB:%1").arg(codigo); }
QString ondeDesenhoAluno(qint32 codigo) { return QStringLiteral("CADASTROS.MDB:%1").arg(codigo); }

QStringList Partes_Alteradas(const QString& antes, const QString& agora) {
  // The rows' text is each table's name on a line of its own, then its rows.
  static const QList<std::pair<QString, QString>> partes = {
      {QStringLiteral("DS_Desenhos"), QStringLiteral("o fundo, a cor, o som ou o texto")},
      {QStringLiteral("AM_AtividadesModos"), QStringLiteral("a atividade e o modo")},
      {QStringLiteral("OB_Objetos"), QStringLiteral("os objetos")},
      {QStringLiteral("CA_Carimbos"), QStringLiteral("os carimbos")},
      {QStringLiteral("IC_Icones"), QStringLiteral("as figuras dos botões de cor")}};
  // Lines before any table name are gathered under the empty name, which no part matches.
  const auto corta = [](const QString& texto) {
    std::map<QString, QStringList> linhas;
    QString tabela;
    for (const QString& l : texto.split(u'\n', Qt::SkipEmptyParts)) {
      const bool nome =
          std::any_of(partes.begin(), partes.end(), [&l](const auto& p) { return p.first == l; });
      if (nome)
        tabela = l;
      else
        linhas[tabela] << l;
    }
    return linhas;
  };
  const auto a = corta(antes);
  const auto b = corta(agora);
  const auto de = [](const std::map<QString, QStringList>& m, const QString& t) {
    const auto it = m.find(t);
    return it == m.end() ? QStringList() : it->second;
  };
  QStringList mudou;
  for (const auto& [tabela, nome] : partes) {
    const QStringList x = de(a, tabela);
    const QStringList y = de(b, tabela);
    // A table missing from both texts compares equal and is not named.
    if (x == y) continue;
    // For the objects the row counts are added, for example "os objetos (5 quando foi aberto aqui,
    // 6 agora)".
    mudou << (tabela == QLatin1String("OB_Objetos")
                  ? nome +
                        QStringLiteral(" (%1 quando foi aberto aqui, %2 agora)").arg(x.size()).arg(y.size())
                  : nome);
  }
  return mudou;
}

db::Lido<Versao> versaoDaAula(BancosDesenho& b, qint32 codigo) {
  LinhasAula l;
  if (db::Fault f = leAula(b.BancoDesenho.Source(), codigo, l)) return f;
  // The flag says whether the header row exists; the text covers all five tables.
  return Versao{!l.cabecalho.rows.empty(), l.texto()};
}

db::Lido<Versao> versaoDoDesenho(BancosDesenho& b, qint32 codigo) {
  LinhasDesenho l;
  if (db::Fault f = leDesenho(b.BancoCadastros.Source(), codigo, l)) return f;
  return Versao{!l.cabecalho.rows.empty(), l.texto()};
}

db::Fault Carrega_Aula(float& codigo, Desenho& d, BancosDesenho& b) {
  if (!b.abertos()) return semBancos();
  const QSqlDatabase banco = b.BancoDesenho.Source();
  b.limpaClipboard();
  qint32 cod = inteiro32(codigo);
  // Code 0 means the first lesson in table order. An empty table leaves 0, and the load goes on
  // with empty reads.
  if (codigo == 0) {
    const db::Lido<db::Linhas> primeira =
        db::linhas(banco, QStringLiteral("SELECT DS_Cod FROM DS_Desenhos ORDER BY rowid LIMIT 1"));
    if (!primeira) return primeira.falha();
    cod = primeira->empty() ? 0 : inteiro32(leadingNumber(primeira->front().front().toString()));
  }
  LinhasAula l;
  if (db::Fault f = leAula(banco, cod, l)) return f;
  // Built apart and taken whole: a read that fails leaves the drawing shown as it was.
  Desenho novo = d;
  novo.Limpa_Descricao();
  if (!l.cabecalho.rows.empty()) preencheCabecalho(Linha(l.cabecalho, 0), novo, b);
  // The progress steps 1, 1, 3 and 2 follow the stages, seven in all, as in Carrega_Desenho.
  b.progresso(1);
  if (db::Fault f = preenchePares(banco, l.pares, novo)) return f;
  b.progresso(1);
  preencheObjetos(l.objetos, novo, b);
  b.progresso(3);
  preencheCarimbos(l.carimbos, u"CA_Seq", novo.Carimbos, b);
  b.progresso(2);
  preencheCarimbos(l.icones, u"IC_Seq", novo.Icones, b);
  novo.guardado = Guardado{ondeAula(cod), l.texto()};
  d = std::move(novo);
  // The code actually loaded is written back only on success, so a 0 becomes the first lesson's
  // code.
  codigo = float(cod);
  return {};
}

db::Lido<bool> Carrega_Desenho(float& codigo, Desenho& d, BancosDesenho& b) {
  if (!b.abertos()) return semBancos();
  const qint32 aluno = b.alunoAberto();
  // Without a pupil's drawings open, the answer is a fault, not false.
  if (!b.cadastrosAbertos() || aluno <= 0)
    return db::Fault{db::kProvider, QStringLiteral("Os desenhos do aluno não estão abertos.")};
  const qint32 cod = inteiro32(codigo);
  b.limpaClipboard();
  LinhasDesenho l;
  if (db::Fault f = leDesenho(b.BancoCadastros.Source(), cod, l)) return f;
  // Only a drawing of the pupil whose drawings are open is one of his.
  if (l.cabecalho.rows.empty() || inteiro32(Linha(l.cabecalho, 0).numero(u"AL_Cod")) != aluno) return false;
  const Linha cabecalho(l.cabecalho, 0);
  // DS_AulaBase names the lesson whose tables complete the drawing; an empty value reads 0.
  const qint32 base = inteiro32(cabecalho.numero(u"DS_AulaBase"));
  // The lesson it was made from gives its pairs, stamps and colour-button pictures.
  const QSqlDatabase aulas = b.BancoDesenho.Source();
  Result pares, carimbos, icones;
  if (db::Fault f = leTabela(aulas, QStringLiteral("AM_AtividadesModos"), base, pares)) return f;
  if (db::Fault f = leTabela(aulas, QStringLiteral("CA_Carimbos"), base, carimbos)) return f;
  if (db::Fault f = leTabela(aulas, QStringLiteral("IC_Icones"), base, icones)) return f;
  Desenho novo = d;
  novo.Limpa_Descricao();
  preencheCabecalho(cabecalho, novo, b);
  b.progresso(1);
  if (db::Fault f = preenchePares(aulas, pares, novo)) return f;
  b.progresso(1);
  preencheObjetos(l.objetos, novo, b);
  b.progresso(3);
  preencheCarimbos(carimbos, u"CA_Seq", novo.Carimbos, b);
  b.progresso(2);
  preencheCarimbos(icones, u"IC_Seq", novo.Icones, b);
  // Only the drawing's own header and object rows are kept as its text, so later comparisons cover
  // those two tables.
  novo.guardado = Guardado{ondeDesenhoAluno(cod), l.texto()};
  d = std::move(novo);
  // codigo is left as the caller gave it.
  return true;
}

}  // namespace tavelo::drawing
