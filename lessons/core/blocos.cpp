#include "lessons/core/blocos.h"

#include <QMap>
#include <QSqlQuery>
#include <QVariant>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/transaction.h"
#include "lessons/core/cadastro.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"

namespace tavelo::lessons {
namespace {

bool executa(BD& bd, const QString& sql, const QVariantList& valores, int* linhas = nullptr) {
  QSqlQuery q(bd.Source());
  if (!q.prepare(sql)) return false;
  for (const QVariant& v : valores) q.addBindValue(v);
  if (!q.exec()) return false;
  if (linhas) *linhas = q.numRowsAffected();
  return true;
}

qint32 codigo(const QVariant& v) { return inteiro32(v.toString()).value_or(0); }

}  // namespace

QString linhaPedidoBloco(int bloco, qint32 roteiro, qint32 classe) {
  return QStringLiteral("%1\t%2\t%3\t\t%2\r\n").arg(bloco).arg(roteiro).arg(classe);
}

bool CadastroBlocos::releBlocos() {
  // A set that does not open has shown its message and refuses until read again.
  return bd_.openWithParameters(QStringLiteral("SELECT * FROM BL_Zududo WHERE CL_Cod = ? ORDER BY BL_Cod"),
                                kBlocos, {classeAberta_});
}

std::optional<VistaBloco> CadastroBlocos::abre(qint32 classe) {
  if (adicionando_) cancela();
  classeAberta_ = classe;
  if (!releBlocos()) return std::nullopt;
  bd_.MoveParaComecoDeArquivo(kBlocos);
  return vista();
}

bool CadastroBlocos::temRegistro() {
  return adicionando_ || (!bd_.FimDeArquivo(kBlocos) && !bd_.ComecoDeArquivo(kBlocos));
}

VistaBloco CadastroBlocos::vista() {
  // Past the last block the register steps back onto it.
  if (bd_.FimDeArquivo(kBlocos) && bd_.NumeroTotalDeRegistros(kBlocos) > 0) bd_.MoveParaFimDeArquivo(kBlocos);
  VistaBloco v;
  if (!bd_.FimDeArquivo(kBlocos) && !bd_.ComecoDeArquivo(kBlocos)) {
    v.nome = bd_.Campo(QStringLiteral("BL_Nome"), kBlocos).toString();
    blocoNumero_ = codigo(bd_.Campo(QStringLiteral("BL_Cod"), kBlocos));
    blocoClasse_ = codigo(bd_.Campo(QStringLiteral("CL_Cod"), kBlocos));
    v.numero = QString::number(blocoNumero_ == 0 ? 1 : blocoNumero_);
    v.classe = blocoClasse_;
    if (blocoClasse_ > 0) {
      const auto pedido = pedidoDoBloco(blocoClasse_, blocoNumero_);
      if (pedido)
        v.pedido = *pedido;
      else
        v.falha = pedido.falha();
    }
  } else {
    blocoNumero_ = blocoClasse_ = 0;
  }
  v.posicao = QStringLiteral("%1 / %2")
                  .arg(bd_.PosicaoRegistroAtual(kBlocos))
                  .arg(bd_.NumeroTotalDeRegistros(kBlocos));
  return v;
}

VistaBloco CadastroBlocos::Atualiza_Bloco() { return vista(); }

VistaBloco CadastroBlocos::primeiro() {
  bd_.MoveParaComecoDeArquivo(kBlocos);
  return vista();
}

VistaBloco CadastroBlocos::anterior() {
  // Before the first block nothing changes.
  if (bd_.PosicaoRegistroAtual(kBlocos) > 1) bd_.MoveRegistroAnterior(kBlocos);
  return vista();
}

VistaBloco CadastroBlocos::proximo() {
  if (!bd_.FimDeArquivo(kBlocos)) bd_.MoveProximoRegistro(kBlocos);
  return vista();
}

VistaBloco CadastroBlocos::ultimo() {
  bd_.MoveParaFimDeArquivo(kBlocos);
  return vista();
}

VistaBloco CadastroBlocos::novo() {
  // The new block is only the register's until it is saved: nothing waits in
  // the set, so that no other change stores it half made.
  adicionando_ = true;
  VistaBloco v;
  v.posicao = QStringLiteral("Novo");
  return v;
}

VistaBloco CadastroBlocos::cancela() {
  adicionando_ = false;
  if (bd_.ComecoDeArquivo(kBlocos) || bd_.FimDeArquivo(kBlocos)) bd_.MoveParaComecoDeArquivo(kBlocos);
  return vista();
}

db::Lido<bool> CadastroBlocos::numeroUsado(qint32 classe, int numero, int exceto) {
  if (numero == exceto) return false;
  return db::linhas(bd_.Source(),
                    QStringLiteral("SELECT BL_Cod FROM BL_Zududo WHERE CL_Cod = ? AND BL_Cod = ? UNION ALL "
                                   "SELECT BL_Cod FROM BLxRO WHERE CL_Cod = ? AND BL_Cod = ? LIMIT 1"),
                    {classe, numero, classe, numero})
      .mapa([](const db::Linhas& l) { return !l.empty(); });
}

CadastroBlocos::Gravacao CadastroBlocos::grava(qint32 classe, const QString& nome, int numero,
                                               const QStringList& linhas) {
  if (!temRegistro()) return Gravacao::PrecisaNovo;
  if (classe < 1 || nome.isEmpty() || numero < 1 || numero > kMaximoBlocos) return Gravacao::Incompleta;
  const bool mesmaClasse = !adicionando_ && blocoClasse_ == classe;
  // A number that cannot be checked is not taken: nothing is written over another block.
  const auto usado = numeroUsado(classe, numero, mesmaClasse ? blocoNumero_ : 0);
  if (!usado) {
    falha_ = usado.falha();
    return Gravacao::NaoLida;
  }
  if (*usado) return Gravacao::NumeroUsado;

  const qint32 classeAntes = blocoClasse_;
  const int numeroAntes = blocoNumero_;
  // The save, the scripts that follow the block and the read that shows them
  // are one transaction: not begun (another program holds the database), a
  // write refused or the read failing, nothing is written and the register
  // stays as it was, with what the teacher typed.
  db::Transaction t(bd_);
  bool ok = t.began();
  if (ok && !adicionando_ && (classeAntes != classe || numeroAntes != numero)) {
    // The block's scripts follow it; one the new class already has stays there only.
    ok =
        executa(bd_,
                QStringLiteral(
                    "UPDATE BLxRO SET BL_Cod = ?, CL_Cod = ? WHERE CL_Cod = ? AND BL_Cod = ? AND RO_Cod "
                    "NOT IN (SELECT RO_Cod FROM BLxRO WHERE CL_Cod = ? AND NOT (CL_Cod = ? AND BL_Cod = ?))"),
                {numero, classe, classeAntes, numeroAntes, classe, classeAntes, numeroAntes}) &&
        executa(bd_, QStringLiteral("DELETE FROM BLxRO WHERE CL_Cod = ? AND BL_Cod = ?"),
                {classeAntes, numeroAntes});
  }
  if (ok && adicionando_) {
    ok = executa(bd_, QStringLiteral("INSERT INTO BL_Zududo (BL_Cod, BL_Nome, CL_Cod) VALUES (?, ?, ?)"),
                 {numero, nome, classe});
  } else if (ok) {
    bd_.RegistroTroca(QStringLiteral("BL_Nome"), nome, kBlocos);
    bd_.RegistroTroca(QStringLiteral("BL_Cod"), numero, kBlocos);
    bd_.RegistroTroca(QStringLiteral("CL_Cod"), classe, kBlocos);
    ok = bd_.RegistroAtualiza(kBlocos, false);
  }
  for (const QString& l : linhas) {
    if (!ok) break;
    const qint32 roteiro = inteiro32(campo(l, 6, kTab)).value_or(0);
    if (roteiro == 0) continue;
    // A class holds each script once, in any of its blocks.
    ok = executa(bd_,
                 QStringLiteral("INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) SELECT ?, ?, ? WHERE NOT EXISTS "
                                "(SELECT 1 FROM BLxRO WHERE CL_Cod = ? AND RO_Cod = ?)"),
                 {numero, roteiro, classe, classe, roteiro});
  }
  // The blocks are read with the change: a read that fails takes the change back.
  if (ok) ok = releBlocos();
  if (ok) ok = t.commit();
  if (!ok) {
    // Rolled back, the register's set drops what it was given and shows
    // what is stored; it stands again on the block shown, or the new one
    // waits as the teacher left it.
    t.rollback();
    // A read of the blocks that failed inside is made again (a set that
    // cannot be read says so).
    if (!bd_.ExisteAlias(kBlocos) && !releBlocos()) return Gravacao::Falhou;
    if (!adicionando_) {
      bd_.MoveParaComecoDeArquivo(kBlocos);
      bd_.findEqual(QStringLiteral("BL_Cod"), numeroAntes, kBlocos, 0, false);
    }
    return Gravacao::Falhou;
  }
  adicionando_ = false;
  bd_.MoveParaComecoDeArquivo(kBlocos);
  bd_.findEqual(QStringLiteral("BL_Cod"), numero, kBlocos, 0, false);
  if (bd_.FimDeArquivo(kBlocos)) bd_.MoveParaComecoDeArquivo(kBlocos);
  vista();
  return Gravacao::Gravada;
}

bool CadastroBlocos::apaga() {
  if (adicionando_ || bd_.FimDeArquivo(kBlocos) || bd_.ComecoDeArquivo(kBlocos)) return false;
  const qint32 classe = blocoClasse_;
  const int numero = blocoNumero_;
  db::Transaction t(bd_);
  bool ok = t.began() && executa(bd_, QStringLiteral("DELETE FROM BLxRO WHERE CL_Cod = ? AND BL_Cod = ?"),
                                 {classe, numero});
  if (ok) {
    // Straight through the connection: a refusal is the form's to tell, once.
    int apagados = 0;
    ok = executa(bd_, QStringLiteral("DELETE FROM BL_Zududo WHERE CL_Cod = ? AND BL_Cod = ?"),
                 {classe, numero}, &apagados) &&
         apagados > 0;
  }
  if (ok) ok = releBlocos();
  if (ok) ok = t.commit();
  t.rollback();
  if (!ok && !releBlocos()) return false;
  bd_.MoveParaComecoDeArquivo(kBlocos);
  // A refused delete leaves the block shown where it was.
  if (!ok && classe == classeAberta_) bd_.findEqual(QStringLiteral("BL_Cod"), numero, kBlocos, 0, false);
  if (bd_.FimDeArquivo(kBlocos)) bd_.MoveParaComecoDeArquivo(kBlocos);
  vista();
  return ok;
}

bool CadastroBlocos::removeRoteiro(qint32 classe, qint32 roteiro) {
  if (classe <= 0 || roteiro == 0) return false;
  return executa(bd_, QStringLiteral("DELETE FROM BLxRO WHERE CL_Cod = ? AND RO_Cod = ?"), {classe, roteiro});
}

db::Lido<QList<BotaoBloco>> CadastroBlocos::blocosDaClasse(qint32 classe) {
  if (classe == 0) return QList<BotaoBloco>();
  return db::linhas(bd_.Source(), QStringLiteral("SELECT BL_Cod, BL_Nome FROM BL_Zududo WHERE CL_Cod = ?"),
                    {classe})
      .mapa([](const db::Linhas& linhas) {
        QMap<int, QString> porNumero;
        for (const auto& l : linhas) {
          const int n = codigo(l[0]);
          // A stored number outside 1 to 18 has no button.
          if (n >= 1 && n <= kMaximoBlocos) porNumero[n] = l[1].toString();
        }
        QList<BotaoBloco> r;
        for (auto it = porNumero.cbegin(); it != porNumero.cend(); ++it) r.append({it.key(), it.value()});
        return r;
      });
}

db::Lido<QString> CadastroBlocos::pedidoDoBloco(qint32 classe, int numero) {
  return db::linhas(
             bd_.Source(),
             QStringLiteral("SELECT BL_Cod, RO_Cod, CL_Cod FROM BLxRO WHERE CL_Cod = ? AND BL_Cod = ?"),
             {classe, numero})
      .mapa([](const db::Linhas& linhas) {
        QString pedido;
        for (const auto& l : linhas) pedido += linhaPedidoBloco(codigo(l[0]), codigo(l[1]), codigo(l[2]));
        return pedido;
      });
}

}  // namespace tavelo::lessons
