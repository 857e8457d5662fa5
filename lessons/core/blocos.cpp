#include "lessons/core/blocos.h"

#include <QMap>
#include <QRandomGenerator>
#include <QVariant>

#include <algorithm>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/transaction.h"
#include "common/pupils/registro.h"
#include "lessons/core/cadastro.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"

namespace tavelo::lessons {
namespace {

using Sobre = pupils::Sobre;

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
  mostrado_.reset();
  if (!bd_.FimDeArquivo(kBlocos) && !bd_.ComecoDeArquivo(kBlocos)) {
    Bloco b;
    const db::RecordSet* rs = bd_.GetRecordSet(kBlocos);
    b.chave = rs ? rs->currentKey() : 0;
    b.nome = v.nome = bd_.Campo(QStringLiteral("BL_Nome"), kBlocos).toString();
    b.numero = codigo(bd_.Campo(QStringLiteral("BL_Cod"), kBlocos));
    b.classe = codigo(bd_.Campo(QStringLiteral("CL_Cod"), kBlocos));
    v.numero = QString::number(b.numero == 0 ? 1 : b.numero);
    v.classe = b.classe;
    if (b.classe > 0) {
      const auto linhas = db::linhas(
          bd_.Source(),
          QStringLiteral("SELECT BL_Cod, RO_Cod, CL_Cod FROM BLxRO WHERE CL_Cod = ? AND BL_Cod = ?"),
          {b.classe, b.numero});
      if (linhas) {
        // What the teacher is shown of the block's scripts: its saves and
        // removals are checked against these.
        for (const auto& l : *linhas) {
          v.pedido += linhaPedidoBloco(codigo(l[0]), codigo(l[1]), codigo(l[2]));
          b.roteiros.append(codigo(l[1]));
        }
      } else {
        v.falha = linhas.falha();
      }
    }
    mostrado_ = b;
  }
  v.posicao = QStringLiteral("%1 / %2")
                  .arg(bd_.PosicaoRegistroAtual(kBlocos))
                  .arg(bd_.NumeroTotalDeRegistros(kBlocos));
  return v;
}

VistaBloco CadastroBlocos::Atualiza_Bloco() { return vista(); }

VistaBloco CadastroBlocos::relidos() {
  const qint64 chave = mostrado_ ? mostrado_->chave : 0;
  if (!releBlocos()) {
    mostrado_.reset();
    return vista();
  }
  paraOBloco(chave);
  return vista();
}

void CadastroBlocos::paraOBloco(qint64 chave) {
  bd_.MoveParaComecoDeArquivo(kBlocos);
  const db::RecordSet* rs = bd_.GetRecordSet(kBlocos);
  if (!rs || chave == 0) return;
  while (!bd_.FimDeArquivo(kBlocos) && rs->currentKey() != chave) bd_.MoveProximoRegistro(kBlocos);
  // A block no longer among the class's: the register stands on the first.
  if (bd_.FimDeArquivo(kBlocos)) bd_.MoveParaComecoDeArquivo(kBlocos);
}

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

bool CadastroBlocos::mostrado(qint32 roteiro) const {
  return !adicionando_ && mostrado_ && mostrado_->roteiros.contains(roteiro);
}

db::Lido<std::optional<CadastroBlocos::Bloco>> CadastroBlocos::guardado(qint64 chave) {
  const auto bloco = db::linhas(
      bd_.Source(), QStringLiteral("SELECT BL_Cod, BL_Nome, CL_Cod FROM BL_Zududo WHERE rowid = ?"), {chave});
  if (!bloco) return bloco.falha();
  if (bloco->empty()) return std::optional<Bloco>();
  Bloco b{chave, codigo(bloco->front()[0]), codigo(bloco->front()[2]), bloco->front()[1].toString(), {}};
  const auto roteiros = db::linhas(
      bd_.Source(), QStringLiteral("SELECT RO_Cod FROM BLxRO WHERE CL_Cod = ? AND BL_Cod = ? ORDER BY rowid"),
      {b.classe, b.numero});
  if (!roteiros) return roteiros.falha();
  for (const auto& l : *roteiros) b.roteiros.append(codigo(l[0]));
  return std::optional<Bloco>(b);
}

db::Lido<bool> CadastroBlocos::numeroUsado(qint32 classe, int numero, const std::optional<Bloco>& exceto) {
  const qint64 chave = exceto ? exceto->chave : 0;
  const qint32 classeDele = exceto ? exceto->classe : 0;
  const int numeroDele = exceto ? exceto->numero : 0;
  return db::linhas(bd_.Source(),
                    QStringLiteral("SELECT 1 FROM BL_Zududo WHERE CL_Cod = ? AND BL_Cod = ? AND rowid <> ? "
                                   "UNION ALL SELECT 1 FROM BLxRO WHERE CL_Cod = ? AND BL_Cod = ? AND NOT "
                                   "(CL_Cod = ? AND BL_Cod = ?) LIMIT 1"),
                    {classe, numero, chave, classe, numero, classeDele, numeroDele})
      .mapa([](const db::Linhas& l) { return !l.empty(); });
}

db::Lido<QString> CadastroBlocos::nomeDaClasse(qint32 classe) {
  return pupils::Registro(bd_).classe(classe).mapa([classe](const std::optional<pupils::Classe>& c) {
    return c ? c->professor + QStringLiteral(" (") + c->nome + QLatin1Char(')') : QString::number(classe);
  });
}

CadastroBlocos::Gravacao CadastroBlocos::grava(qint32 classe, const QString& nome, int numero,
                                               const QStringList& linhas, Sobre sobre) {
  falha_ = {};
  alteracoes_.clear();
  if (!temRegistro() || (!adicionando_ && !mostrado_)) return Gravacao::PrecisaNovo;
  if (classe < 1 || nome.isEmpty() || numero < 1 || numero > kMaximoBlocos) return Gravacao::Incompleta;
  // The scripts the teacher added: the lines of scripts the block did not
  // have when it was shown. One shown that another machine removed since
  // does not come back.
  QList<qint32> novos;
  for (const QString& l : linhas) {
    const qint32 roteiro = inteiro32(campo(l, 6, kTab)).value_or(0);
    if (roteiro != 0 && !mostrado(roteiro) && !novos.contains(roteiro)) novos.append(roteiro);
  }
  // The save, the scripts that follow the block and the read that shows them
  // are one transaction: not begun (another program holds the database), a
  // write refused or the read failing, nothing is written and the register
  // stays as it was, with what the teacher typed.
  db::Transaction t(bd_);
  if (!t.began()) {
    falha_ = t.falha();
    return Gravacao::Falhou;
  }
  const auto naoLida = [this](const db::Fault& f) {
    falha_ = f;
    return Gravacao::NaoLida;
  };
  // The block as stored now, read inside the save so that no other machine
  // acts between: only what the teacher changed is written over it.
  std::optional<Bloco> agora;
  QString nomeFinal = nome;
  int numeroFinal = numero;
  qint32 classeFinal = classe;
  if (!adicionando_) {
    const auto lido = guardado(mostrado_->chave);
    if (!lido) return naoLida(lido.falha());
    if (!*lido) return Gravacao::Apagada;
    agora = **lido;
    const Bloco& antes = *mostrado_;
    if (nome == antes.nome) {
      nomeFinal = agora->nome;
    } else if (agora->nome != antes.nome && agora->nome != nome) {
      alteracoes_ << QStringLiteral("Nome do Bloco: ") + agora->nome;
    }
    if (numero == antes.numero) {
      numeroFinal = agora->numero;
    } else if (agora->numero != antes.numero && agora->numero != numero) {
      alteracoes_ << QStringLiteral("No. do Bloco: %1").arg(agora->numero);
    }
    if (classe == antes.classe) {
      classeFinal = agora->classe;
    } else if (agora->classe != antes.classe && agora->classe != classe) {
      const auto professora = nomeDaClasse(agora->classe);
      if (!professora) return naoLida(professora.falha());
      alteracoes_ << QStringLiteral("Professora: ") + *professora;
    }
    if (!alteracoes_.isEmpty() && sobre == Sobre::Confere) return Gravacao::Conflito;
  }
  // A class deleted takes no block (it would belong to no class), and a
  // number that cannot be checked is not taken over another block.
  const auto existe = pupils::Registro::existeClasse(bd_, classeFinal);
  if (!existe) return naoLida(existe.falha());
  if (!*existe) return Gravacao::SemClasse;
  const bool moveu = !agora || agora->classe != classeFinal || agora->numero != numeroFinal;
  if (moveu) {
    const auto usado = numeroUsado(classeFinal, numeroFinal, agora);
    if (!usado) return naoLida(usado.falha());
    if (*usado) return Gravacao::NumeroUsado;
  }
  const auto escreve = [this](const QString& sql, const QVariantList& valores, int* mudadas = nullptr,
                              qint64* nova = nullptr) {
    falha_ = db::exec(bd_.Source(), sql, valores, nova, mudadas);
    return !falha_;
  };
  bool ok = true;
  qint64 chave = agora ? agora->chave : 0;
  if (agora && moveu) {
    // The block's scripts follow it from where it is stored now; one the new
    // class already has stays there only.
    ok = escreve(
             QStringLiteral(
                 "UPDATE BLxRO SET BL_Cod = ?, CL_Cod = ? WHERE CL_Cod = ? AND BL_Cod = ? AND RO_Cod NOT IN "
                 "(SELECT RO_Cod FROM BLxRO WHERE CL_Cod = ? AND NOT (CL_Cod = ? AND BL_Cod = ?))"),
             {numeroFinal, classeFinal, agora->classe, agora->numero, classeFinal, agora->classe,
              agora->numero}) &&
         escreve(QStringLiteral("DELETE FROM BLxRO WHERE CL_Cod = ? AND BL_Cod = ?"),
                 {agora->classe, agora->numero});
  }
  if (ok && agora) {
    int mudadas = 0;
    ok = escreve(QStringLiteral("UPDATE BL_Zududo SET BL_Nome = ?, BL_Cod = ?, CL_Cod = ? WHERE rowid = ?"),
                 {nomeFinal, numeroFinal, classeFinal, agora->chave}, &mudadas) &&
         mudadas == 1;
  } else if (ok) {
    // A register knows a block by its row, and the file gives the row of the
    // block deleted last to the next one made: a register still showing the
    // deleted block would save into the new one, take its scripts out or
    // delete it. A new block's row is drawn among 2^52 instead, so that no
    // row a block had comes back.
    int mudadas = 0;
    for (int tentativa = 0; ok && mudadas == 0 && tentativa < 8; ++tentativa) {
      chave = qint64(QRandomGenerator::system()->bounded(quint64(1) << 32, quint64(1) << 52));
      ok = escreve(QStringLiteral("INSERT INTO BL_Zududo (rowid, BL_Cod, BL_Nome, CL_Cod) SELECT ?, ?, ?, ? "
                                  "WHERE NOT EXISTS (SELECT 1 FROM BL_Zududo WHERE rowid = ?)"),
                   {chave, numeroFinal, nomeFinal, classeFinal, chave}, &mudadas);
    }
    ok = ok && mudadas == 1;
  }
  for (const qint32 roteiro : novos) {
    if (!ok) break;
    // A class holds each script once, in any of its blocks.
    ok = escreve(QStringLiteral("INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) SELECT ?, ?, ? WHERE NOT EXISTS "
                                "(SELECT 1 FROM BLxRO WHERE CL_Cod = ? AND RO_Cod = ?)"),
                 {numeroFinal, roteiro, classeFinal, classeFinal, roteiro});
  }
  // The blocks are read with the change: a read that fails takes the change back.
  if (ok) ok = releBlocos();
  if (ok && !t.commit()) {
    falha_ = t.falha();
    ok = false;
  }
  if (!ok) {
    // Rolled back, the register's set drops what it was given and shows
    // what is stored; it stands again on the block shown, or the new one
    // waits as the teacher left it.
    t.rollback();
    // A read of the blocks that failed inside is made again (a set that
    // cannot be read says so).
    if (!bd_.ExisteAlias(kBlocos) && !releBlocos()) return Gravacao::Falhou;
    if (!adicionando_) paraOBloco(mostrado_->chave);
    return Gravacao::Falhou;
  }
  adicionando_ = false;
  paraOBloco(chave);
  vista();
  return Gravacao::Gravada;
}

CadastroBlocos::Gravacao CadastroBlocos::apaga(Sobre sobre) {
  falha_ = {};
  alteracoes_.clear();
  if (adicionando_ || !mostrado_ || bd_.FimDeArquivo(kBlocos) || bd_.ComecoDeArquivo(kBlocos))
    return Gravacao::PrecisaNovo;
  const Bloco antes = *mostrado_;
  Gravacao g = Gravacao::Falhou;
  {
    db::Transaction t(bd_);
    if (!t.began()) {
      falha_ = t.falha();
      return Gravacao::Falhou;
    }
    const auto lido = guardado(antes.chave);
    if (!lido) {
      falha_ = lido.falha();
      return Gravacao::NaoLida;
    }
    if (!*lido) {
      // Deleted meanwhile by another machine: gone, as asked.
      g = Gravacao::Apagada;
    } else {
      const Bloco& agora = **lido;
      if (agora.nome != antes.nome) alteracoes_ << QStringLiteral("Nome do Bloco: ") + agora.nome;
      if (agora.numero != antes.numero) alteracoes_ << QStringLiteral("No. do Bloco: %1").arg(agora.numero);
      if (agora.classe != antes.classe) {
        const auto professora = nomeDaClasse(agora.classe);
        if (!professora) {
          falha_ = professora.falha();
          return Gravacao::NaoLida;
        }
        alteracoes_ << QStringLiteral("Professora: ") + *professora;
      }
      QList<qint32> eram = antes.roteiros, sao = agora.roteiros;
      std::sort(eram.begin(), eram.end());
      std::sort(sao.begin(), sao.end());
      if (eram != sao) alteracoes_ << QStringLiteral("Roteiros do bloco: %1").arg(sao.size());
      if (!alteracoes_.isEmpty() && sobre == Sobre::Confere) return Gravacao::Conflito;
      // Every script the block has now goes with it: none is left under no block.
      int apagados = 0;
      falha_ = db::exec(bd_.Source(), QStringLiteral("DELETE FROM BLxRO WHERE CL_Cod = ? AND BL_Cod = ?"),
                        {agora.classe, agora.numero});
      if (!falha_)
        falha_ = db::exec(bd_.Source(), QStringLiteral("DELETE FROM BL_Zududo WHERE rowid = ?"),
                          {agora.chave}, nullptr, &apagados);
      g = !falha_ && apagados == 1 ? Gravacao::Gravada : Gravacao::Falhou;
    }
    if (g != Gravacao::Falhou && releBlocos() && t.commit()) {
      bd_.MoveParaComecoDeArquivo(kBlocos);
      vista();
      return g;
    }
    if (!falha_) falha_ = t.falha();
  }  // not committed: rolled back here
  // A refused delete leaves the block shown where it was.
  if (!releBlocos()) return Gravacao::Falhou;
  paraOBloco(antes.chave);
  vista();
  return Gravacao::Falhou;
}

CadastroBlocos::Gravacao CadastroBlocos::removeRoteiro(qint32 roteiro) {
  falha_ = {};
  // A line of a block not stored yet is only the teacher's.
  if (adicionando_ || !mostrado_) return Gravacao::Gravada;
  if (!mostrado(roteiro)) {
    // A line the teacher added: nothing stored to take out, and no write to
    // be refused; a block deleted meanwhile is still said, since its lines go.
    const auto lido = guardado(mostrado_->chave);
    return lido && !*lido ? Gravacao::Apagada : Gravacao::Gravada;
  }
  db::Transaction t(bd_);
  if (!t.began()) {
    falha_ = t.falha();
    return Gravacao::Falhou;
  }
  const auto lido = guardado(mostrado_->chave);
  if (!lido) {
    falha_ = lido.falha();
    return Gravacao::NaoLida;
  }
  if (!*lido) return Gravacao::Apagada;
  // From the block shown, under the number and class it has now.
  falha_ = db::exec(bd_.Source(),
                    QStringLiteral("DELETE FROM BLxRO WHERE CL_Cod = ? AND BL_Cod = ? AND RO_Cod = ?"),
                    {(*lido)->classe, (*lido)->numero, roteiro});
  if (falha_) return Gravacao::Falhou;
  if (!t.commit()) {
    falha_ = t.falha();
    return Gravacao::Falhou;
  }
  mostrado_->roteiros.removeAll(roteiro);
  return Gravacao::Gravada;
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
