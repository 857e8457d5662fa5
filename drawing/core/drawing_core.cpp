#include "drawing/core/drawing_core.h"

#include "common/db/leitura.h"
#include "common/lesson/lesson_numbers.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/hub_watch.h"
#include "common/transport/mod_kestal.h"
#include "common/util/games_reply.h"
#include "common/util/launcher.h"
#include "common/util/marks_writer.h"
#include "common/util/msgbox.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "drawing/core/command_line.h"
#include "drawing/core/model/carga.h"
#include "drawing/core/model/texto_desenho.h"

namespace tavelo::drawing {

DrawingCore::DrawingCore()
    : cfg_(Tavelo_Ruvo::Options::forDrawingEditor()),
      bancos_(cfg_),
      servicos_(bancos_, cfg_),
      objetos_(desenho_, servicos_),
      ferramentas_(objetos_, desenho_, marcas_, st_),
      paletas_(objetos_, desenho_, marcas_, st_, ferramentas_) {
  bancos_.avancaProgresso = [this](int passos) {
    if (tela_) tela_->Avanca_Progresso(passos);
  };
  bancos_.limpaAreaTransferencia = [this] {
    if (tela_) tela_->limpaAreaTransferencia();
  };
  // Boxes and dialogs of the editor hold this gate while they are open.
  HandlerGate::setProgram(&gate_);
  // Nothing is shown yet, and nothing is there to be saved.
  marcaSalvo();
}

DrawingCore::~DrawingCore() {
  // The program's gate goes with the core: boxes shown later find none of it.
  if (&HandlerGate::program() == &gate_) HandlerGate::setProgram(nullptr);
}

void DrawingCore::LeParametros(const QString& linha) {
  AcoesParametros acoes;
  acoes.carregaConfiguracao = [this](const QString& arquivo) {
    cfg_.Init(arquivo, QStringLiteral("\\CADASTROS.MDB"));
  };
  acoes.carregaDesenhosAluno = [this](qint32 aluno) { abreDesenhosDoAluno(aluno); };
  acoes.leTextoDesenho = [this](const QString& arquivo) { leArquivoDesenho(arquivo, desenho_); };
  drawing::LeParametros(linha, st_, acoes);
  marcas_.ativas = st_.MarcasAtivas;
  marcas_.arquivo = st_.ArquivoMarcas;
}

void DrawingCore::abreDesenhosDoAluno(qint32 aluno) {
  if (bancos_.Carrega_Desenhos_Aluno(aluno)) {
    avisoAluno_ = false;
  } else if (!avisoAluno_) {
    // Said once; every save or open of the pupil's drawings tries again.
    avisoAluno_ = true;
    MsgBox(QStringLiteral("Os desenhos do aluno %1 não puderam ser abertos. O editor tenta abri-los de novo "
                          "para salvar ou abrir um desenho.")
               .arg(aluno),
           vbExclamation);
  }
}

bool DrawingCore::inicia(const QString& linha) {
  LeParametros(linha);
  st_.UsuarioDaLinha = st_.ModoAluno;
  const QString ruvo = cfg_.Config(QStringLiteral("RUVO_MDB")) + QStringLiteral("\\RUVO.MDB");
  if (!utilTexto().ExisteArquivo(ruvo)) {
    MsgBox(QStringLiteral("Execute o CD-ROM \"Tavelo\" ao menos UMA VEZ para utilizar este sistema!"),
           vbCritical, QStringLiteral("Zudozir"));
    return false;
  }
  st_.Fechando = false;
  st_.TemPlacaSom = cfg_.VerificarPlacaSom();
  st_.Avulso = !st_.Enganchado;
  return true;
}

void DrawingCore::iniciaEnganchado() {
  if (st_.CodigoAula > 0) {
    QString linha = QStringLiteral("/AU:") + lesson::singleText(st_.CodigoAula);
    if (st_.CodigoAluno != 0) linha += QStringLiteral(" /AL:") + lesson::singleText(st_.CodigoAluno);
    Inicia_Editor(linha);
  }
}

void DrawingCore::Acerta_Pastas() {
  st_.PastaMM = cfg_.Config(QStringLiteral("RUVO_MM"));
  st_.PastaFig = st_.PastaMM + QStringLiteral("\\fig\\");
  st_.PastaSom = st_.PastaMM + QStringLiteral("\\som\\");
  servicos_.pastaFig = st_.PastaFig;
}

void DrawingCore::poeEstado(const EstadoEditor& estado) {
  st_ = estado;
  marcas_.ativas = st_.MarcasAtivas;
  marcas_.arquivo = st_.ArquivoMarcas;
  objetos_.ModoAluno = st_.ModoAluno;
  objetos_.ModoTexto = st_.ModoTexto;
  Acerta_Pastas();
}

bool DrawingCore::Inicia_Editor(const QString& linha) {
  std::optional<AulaLida> lida = leAula(linha, st_);
  if (!lida) return false;
  mostraAulaLida(std::move(*lida));
  return true;
}

std::optional<DrawingCore::AulaLida> DrawingCore::leAula(const QString& linha, EstadoEditor base) {
  AulaLida l{std::move(base), desenho_, {}};
  l.estado.LinhaParametros = linha;
  bool recusado = false;
  AcoesParametros acoes;
  acoes.carregaConfiguracao = [this](const QString& arquivo) {
    cfg_.Init(arquivo, QStringLiteral("\\CADASTROS.MDB"));
  };
  // The pupil's drawings open with the lesson shown: a lesson not read leaves
  // the drawings of the pupil shown open for her drawing's save.
  acoes.carregaDesenhosAluno = [&l](qint32 aluno) { l.alunos << aluno; };
  acoes.leTextoDesenho = [this, &l, &recusado](const QString& arquivo) {
    if (!leArquivoDesenho(arquivo, l.desenho)) recusado = true;
  };
  drawing::LeParametros(linha, l.estado, acoes);
  const auto recusa = [this]() -> std::optional<AulaLida> {
    if (tela_) tela_->fechaProgresso();
    return std::nullopt;
  };
  if (recusado) return recusa();
  if (l.estado.ModoTexto) return l;
  if (tela_) tela_->Atualiza_Progresso(QStringLiteral("Abrindo Editor de Desenhos"));
  // Opened at the first lesson, and again at the next one when a read failed (said).
  l.estado.BancosAbertos = bancos_.abertos() || bancos_.Abre_Bancos(l.desenho);
  if (!l.estado.BancosAbertos) return recusa();
  float codigo = l.estado.CodigoAula;
  if (const db::Fault f = Carrega_Aula(codigo, l.desenho, bancos_)) {
    MsgBox(db::mensagemDeLeitura(f), vbCritical);
    return recusa();
  }
  l.estado.CodigoAula = codigo;
  return l;
}

void DrawingCore::mostraAulaLida(AulaLida lida) {
  poeEstado(lida.estado);
  // Marks waiting for another file than this lesson's have had their last lesson there.
  ultimaTentativaMarcas(st_.ArquivoMarcas);
  desenho_ = std::move(lida.desenho);
  for (const qint32 aluno : lida.alunos) abreDesenhosDoAluno(aluno);
  if (st_.ModoTexto) {
    mostraAula();
    return;
  }
  marcas_.limpa();
  if (tela_) {
    tela_->Avanca_Progresso(2);
    mostraAula();
    tela_->Avanca_Progresso(1);
    tela_->fechaProgresso();
  } else {
    mostraAula();
  }
}

bool DrawingCore::TrataWM_COPYDATA(qint32 wParam, quint32 codigo, const QString& texto) {
  if (codigo != MSG_TEXTO_AULA && codigo != MSG_DADOS_JOGO && codigo != MSG_ENCERRA) return false;
  // A hub that closes ends only its own lessons: another hub's end is taken
  // and the editor goes on with the lesson it holds.
  if (codigo == MSG_ENCERRA && !hub_.endCounts(wParam)) return true;
  // The hub's end is taken and the program ends once its unsaved work has been
  // asked about: a lesson sent meanwhile would find it gone.
  if (encerrando_) return codigo == MSG_ENCERRA;
  // A message queued behind a running handler or an open dialog is certain to
  // be handled once they end; behind a queued end it is not (the gate refuses it then).
  const auto certo = [] { return true; };
  // An end that waits is judged again when it runs: a lesson of another hub
  // taken meanwhile, or its own hub's lesson given back, leaves it nothing to end.
  const LessonTicket fim = codigo == MSG_ENCERRA ? hub_.endArrives(wParam) : LessonTicket{};
  if (codigo == MSG_ENCERRA && ModKestal::hubLost() && guardaTrabalho()) {
    const auto guarda = [this, fim] {
      if (hub_.endEnds(fim)) hubPerdido();
      return true;
    };
    const bool tomado = gate_.deliver(codigo, guarda, certo, MSG_ENCERRA);
    if (!tomado) hub_.endEnds(fim);
    return tomado;
  }
  if (codigo == MSG_TEXTO_AULA) {
    // A lesson that an end waiting would close unseen is refused; another
    // hub's is not behind that end, which it leaves without effect.
    if (hub_.lessonBehindEnd(wParam)) return false;
    // A hub's lesson is the editor's from its arrival on.
    const LessonTicket aula = hub_.accepts(wParam);
    const bool tomada = gate_.deliver(
        codigo, [this, texto, aula] { return !hub_.comesOut(aula) || trata(MSG_TEXTO_AULA, texto, aula); },
        certo);
    if (!tomada) hub_.drops(aula);
    return tomada;
  }
  // Dialogs opened from a click that has returned hold the gate alone: they
  // end first (the hub's close cannot wait for the user), and their answers go
  // to the lesson they were opened on. Inside a running handler the close
  // waits for it, and ends the dialogs when it runs.
  if (codigo == MSG_ENCERRA && !gate_.running() && !gate_.inEvent()) terminaDialogos();
  const auto trataAgora = [this, codigo, texto, fim] {
    if (codigo == MSG_ENCERRA && !hub_.endEnds(fim)) return true;
    return trata(codigo, texto, {});
  };
  const bool tomada = gate_.deliver(codigo, trataAgora, certo, MSG_ENCERRA);
  if (fim.n != 0 && !tomada) hub_.endEnds(fim);
  return tomada;
}

bool DrawingCore::trata(quint32 codigo, const QString& texto, const LessonTicket& aula) {
  switch (codigo) {
    case MSG_TEXTO_AULA: {
      // A text still being typed is part of the drawing the lesson replaces.
      objetos_.Tira_CaixaTexto();
      // With marks on the lesson shown closes first, as the pupil's close
      // closes it: its marks and its drawing stored without a question (a
      // pupil's drawing not stored keeps the lesson, and the next is not opened).
      // It closes only for a lesson read whole: one that cannot be read leaves
      // it going on, its marks and drawing still to be written by its close.
      if (marcasPorFechar()) {
        std::shared_ptr<AulaLida> lida = leAulaDoHub(texto);
        if (!lida) {
          naoTomada(aula);
          return true;
        }
        // The close's save may show its own progress, or ask for a name.
        if (tela_) tela_->fechaProgresso();
        // A lesson of another marks file leaves this one behind.
        const bool outroArquivo = !MarksWriter::sameFile(lida->estado.ArquivoMarcas, st_.ArquivoMarcas);
        fechaMarcas([this, lida, aula] { mostraAulaDoHub(std::move(*lida), aula); },
                    [this, aula] { naoTomada(aula); }, outroArquivo);
        return true;
      }
      // Unsaved work is asked about once the hub has its answer, before anything that comes meanwhile.
      if (trabalhoPorSalvar()) {
        const HandlerGate::PeerWaits espera(gate_);
        gate_.afterAnswer([this, texto, aula] { aulaSobreTrabalho(texto, aula); });
        return true;
      }
      abreAulaDoHub(texto, aula);
      return true;
    }
    case MSG_DADOS_JOGO: Monta_Jogos(texto); return true;
    case MSG_ENCERRA:
      // A text still being typed is part of the drawing that goes.
      objetos_.Tira_CaixaTexto();
      // With marks on, the close's own save, as the pupil's close runs it; a
      // pupil's drawing it did not store stays open in an editor that goes on alone.
      if (marcasPorFechar()) {
        fechaMarcas([this] { encerraPeloHub(); },
                    [this] {
                      st_.Avulso = true;
                      ModKestal::Unhook();
                    },
                    true);
        return true;
      }
      if (trabalhoPorSalvar()) {
        // The hub has its answer first; the question comes once this handler has returned.
        encerrando_ = true;
        const HandlerGate::PeerWaits espera(gate_);
        gate_.afterAnswer([this] { perguntaAoEncerrar(); });
        return true;
      }
      encerraPeloHub();
      return true;
    default: return false;
  }
}

std::shared_ptr<DrawingCore::AulaLida> DrawingCore::leAulaDoHub(const QString& texto) {
  // A lesson of the hub starts without the pupil, name or text file of the one shown.
  EstadoEditor base = st_;
  base.ModoTexto = false;
  base.CodigoAluno = 0;
  base.NomeDesenho.clear();
  base.DesenhoNomeado = false;
  base.AulaFechada = false;
  std::optional<AulaLida> lida = leAula(QStringLiteral("/AU:") + texto, std::move(base));
  return lida ? std::make_shared<AulaLida>(std::move(*lida)) : nullptr;
}

void DrawingCore::abreAulaDoHub(const QString& texto, const LessonTicket& aula) {
  // Its hub gone while the lesson waited (behind a question): it is let go unseen.
  if (!hub_.comesOut(aula)) return;
  // A lesson that could not be read leaves the editor as it was (said), and
  // the hub hears that it was not taken: its walk goes on from the lesson
  // shown, and a later answer of the editor counts against the right lesson.
  std::shared_ptr<AulaLida> lida = leAulaDoHub(texto);
  if (!lida) {
    naoTomada(aula);
    return;
  }
  mostraAulaDoHub(std::move(*lida), aula);
}

void DrawingCore::mostraAulaDoHub(AulaLida lida, const LessonTicket& aula) {
  if (!hub_.comesOut(aula)) return;
  salvaNoFecho_ = false;
  mostraAulaLida(std::move(lida));
  // The hub that sent the lesson hears everything the editor says of it.
  hub_.shows(aula);
  // A lesson without a pupil leaves no earlier pupil's drawings open to be written.
  if (st_.CodigoAluno == 0) bancos_.Fecha_Desenhos_Aluno();
  if (tela_) {
    // The ready message goes to a hub only when one is there; the hub
    // answers it with the games' data from inside its dispatcher.
    const HandlerGate::Takes dados(gate_, {MSG_DADOS_JOGO});
    tela_->avisaHubPronto();
  }
}

void DrawingCore::aulaSobreTrabalho(const QString& texto, const LessonTicket& aula) {
  // Yes saves and No drops the work, and the lesson opens; Cancel, or a save
  // that did not happen, keeps the work shown and the lesson is not opened.
  perguntaSalvar(
      false, [this, texto, aula] { abreAulaDoHub(texto, aula); }, [this, aula] { naoTomada(aula); }, true);
}

void DrawingCore::naoTomada(const LessonTicket& aula) {
  // The hub hears that its lesson was not opened: its walk goes on from the lesson shown.
  hub_.notTaken(aula, ModKestal::hookedWindow());
}

void DrawingCore::antesDeAbrir(std::function<void()> abre) {
  // A text still being typed is part of the drawing that the open replaces.
  objetos_.Tira_CaixaTexto();
  if (!trabalhoPorSalvar()) return abre();
  perguntaSalvar(false, std::move(abre));
}

void DrawingCore::encerraPeloHub() {
  st_.Fechando = true;
  if (tela_) tela_->fecha();
}

bool DrawingCore::trabalhoPorSalvar() const {
  // With marks on the close's own save stores the pupil's drawing; nothing
  // shown holds nothing to save.
  if (salvaSemPerguntar() || !aulaMostrada_ || !alterado()) return false;
  // The lesson of an author, a free drawing, or a pupil's drawing; a lesson
  // shown without a pupil has nowhere to be saved.
  return st_.PodeEditar || st_.CodigoAluno > 0;
}

void DrawingCore::perguntaAoEncerrar() {
  // Yes saves and No drops the work, and the program ends as the hub asked.
  // Cancel, or a save that did not happen, keeps the work: the hub has
  // finished with the editor, which goes on alone and ends with its lesson.
  const auto fica = [this] {
    encerrando_ = false;
    st_.Avulso = true;
    ModKestal::Unhook();
  };
  perguntaSalvar(
      false, [this] { encerraPeloHub(); }, fica, true);
}

bool DrawingCore::guardaTrabalho() {
  if (trabalhoPorSalvar()) return true;
  return st_.modo() == EstadoEditor::Modo::Montagem && tela_ && tela_->dialogoAberto();
}

void DrawingCore::hubPerdido() {
  // Saved meanwhile (a dialog open at the hub's end): nothing is kept.
  if (!guardaTrabalho()) {
    trata(MSG_ENCERRA, QString(), {});
    return;
  }
  // The unsaved work stays open to be saved (into the drawing databases or a
  // file, which need no hub); the editor goes on alone and ends with its lesson.
  st_.Avulso = true;
  ModKestal::Unhook();
  MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos);
}

void DrawingCore::terminaDialogos() {
  if (!tela_) return;
  terminandoDialogos_ = true;
  tela_->terminaDialogos();
  terminandoDialogos_ = false;
}

void DrawingCore::Monta_Jogos(const QString& texto) {
  const std::optional<GameEntry> jogo = parseGamesReply(texto);
  if (jogo && tela_) tela_->botaoJogos(jogo->file, jogo->name, jogo->visible);
}

// The send waits for the hub's dispatcher; what the hub sends meanwhile (the
// next lesson, its end) is queued by the gate and runs after this handler.
bool DrawingCore::enviaHub(quint32 codigo) { return tela_ && tela_->enviaHub(codigo); }

void DrawingCore::Encerra_Aula() {
  if (st_.Avulso) return encerra();
  objetos_.Apaga();
  aulaMostrada_ = false;
  // The lesson's drawing went with its end, after its question: nothing of it is left to save.
  marcaSalvo();
  enviaHub(MSG_ENCERRA);
  if (tela_) tela_->esconde();
}

void DrawingCore::mostraAula() {
  if (tela_) tela_->IniciaAula();
  aulaMostrada_ = true;
  marcaSalvo();
}

QString DrawingCore::retrato() const {
  // Everything a pupil or an author can change and a save keeps: each object
  // (a deleted one too), the stacking, the background, the sound, the scene
  // description, the activity, the stamps and the colour-button pictures.
  QString r;
  for (int id = 1; id <= objetos_.Tot_Objetos(); ++id) {
    const ObjetoDesenho& o = objetos_.objeto(id);
    r += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|")
             .arg(o.Tipo)
             .arg(o.Xi)
             .arg(o.Yi)
             .arg(o.Xf)
             .arg(o.Yf)
             .arg(o.cor)
             .arg(o.Fixo)
             .arg(o.Excluido)
             .arg(o.Figura) +
         o.Detalhes + u'\n';
  }
  const CabecalhoDesenho& c = desenho_.cabecalho;
  r += objetos_.ListaOrdem() + u'\n' + QString::number(objetos_.corFundo()) + u'|' + objetos_.arquivoFundo() +
       u'|' + c.FI_NomeArq + u'|' + c.SO_NomeArq + u'|' + QString::number(desenho_.Atividade) + u'\n' +
       c.DS_Texto + u'\n';
  for (const QList<Carimbo>* lista : {&desenho_.Carimbos, &desenho_.Icones}) {
    for (const Carimbo& k : *lista) r += QStringLiteral("%1|%2|%3;").arg(k.Seq).arg(k.FI_Cod).arg(k.Arquivo);
    r += u'\n';
  }
  return r;
}

void DrawingCore::navega(quint32 codigo) {
  // A text still being typed is part of the drawing that goes.
  objetos_.Tira_CaixaTexto();
  // The arrows end the lesson as a close does: a changed drawing is not
  // dropped unasked, and with marks on the close's marks and save run here,
  // while the drawing is still there (a standalone editor ends at once).
  const auto segue = [this, codigo] {
    const auto sai = [this, codigo] {
      Encerra_Aula();
      if (!st_.Avulso) enviaHub(codigo);
    };
    // A standalone editor ends at once, unless a close of its lesson has
    // begun (its marks written, the drawing's save refused): that close ends
    // first, as the close of a hooked editor left alone by its hub's end.
    if (st_.Avulso && !salvaNoFecho_) return sai();
    // A pupil's drawing its save did not store keeps the lesson.
    fechaMarcas(
        sai, [] {}, st_.Avulso);
  };
  if (salvaSemPerguntar())
    segue();
  else
    perguntaSalvar(false, segue);
}

void DrawingCore::Bt_Anterior_Click() { navega(MSG_ANTERIOR); }
void DrawingCore::Bt_Proxima_Click() { navega(MSG_PROXIMA); }

void DrawingCore::CmdJogos_Click(const QString& arquivo) {
  if (!tela_) return;
  // The installation's games folder, else the one of the key DBZUDUDO.
  if (tela_->abreJogo(arquivo, QStringLiteral("\\TAVELO2001\\DBZUDUDO\\Jogos\\"))) return;
  const QString dbzududo = cfg_.Config(QStringLiteral("DBZUDUDO"));
  if (!dbzududo.isEmpty()) tela_->abreJogo(arquivo, dbzududo + QStringLiteral("\\Jogos\\"));
}

}  // namespace tavelo::drawing
