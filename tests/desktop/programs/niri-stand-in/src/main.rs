//! A stand-in for niri's IPC: serves `$NIRI_SOCKET` (the path given as the first argument) as niri
//! does, through niri's own types: a request a line, answered by a `Reply` line; an `EventStream`
//! connection is answered `Handled`, then gets the whole state (`EventStreamState::replicate`) and
//! every event after it. It serves `KeyboardLayouts`, `Version` and the action `SwitchLayout`, with
//! the layouts "English (US)", "German" and "Russian", and answers every other request with an error.
//!
//! A switch made in niri itself (a key binding) comes from outside as a line `switch N` on standard
//! input; the stand-in ends when its standard input does. It writes `listening on PATH` once it
//! serves, then `request LINE` for every request it takes, to standard output.

use std::io::{self, BufRead, BufReader, Write};
use std::os::unix::net::{UnixListener, UnixStream};
use std::sync::{Arc, Mutex};
use std::{env, fs, process, thread};

use niri_ipc::state::{EventStreamState, EventStreamStatePart};
use niri_ipc::{Action, Event, KeyboardLayouts, LayoutSwitchTarget, Reply, Request, Response};

const LAYOUTS: [&str; 3] = ["English (US)", "German", "Russian"];

#[derive(Default)]
struct Niri {
    state: EventStreamState,
    streams: Vec<UnixStream>,
}

impl Niri {
    fn layouts(&self) -> KeyboardLayouts {
        self.state.keyboard_layouts.keyboard_layouts.clone().expect("the layouts are set at start")
    }

    /// Takes the event into the state and sends it on every event stream; a stream whose client
    /// went away is dropped.
    fn announce(&mut self, event: Event) {
        let line = line_of(&event);
        self.state.apply(event);
        self.streams.retain_mut(|stream| stream.write_all(line.as_bytes()).is_ok());
    }

    fn switch_layout(&mut self, target: LayoutSwitchTarget) -> Reply {
        let layouts = self.layouts();
        let count = layouts.names.len() as u8;
        let idx = match target {
            LayoutSwitchTarget::Index(idx) if idx < count => idx,
            LayoutSwitchTarget::Index(idx) => return Err(format!("there is no layout {idx}")),
            LayoutSwitchTarget::Next => (layouts.current_idx + 1) % count,
            LayoutSwitchTarget::Prev => (layouts.current_idx + count - 1) % count,
        };
        if idx != layouts.current_idx {
            self.announce(Event::KeyboardLayoutSwitched { idx });
        }
        Ok(Response::Handled)
    }
}

fn tell(line: &str) {
    let mut stdout = io::stdout().lock();
    let _ = writeln!(stdout, "{line}");
    let _ = stdout.flush();
}

fn line_of<T: serde::Serialize>(value: &T) -> String {
    let mut line = serde_json::to_string(value).expect("niri's types serialize");
    line.push('\n');
    line
}

fn serve(niri: Arc<Mutex<Niri>>, stream: UnixStream) -> io::Result<()> {
    let mut writer = stream.try_clone()?;
    for line in BufReader::new(stream).lines() {
        let line = line?;
        tell(&format!("request {line}"));
        let reply: Reply = match serde_json::from_str::<Request>(&line) {
            Err(error) => Err(format!("error parsing request: {error}")),
            Ok(Request::EventStream) => {
                let mut niri = niri.lock().unwrap();
                writer.write_all(line_of(&Reply::Ok(Response::Handled)).as_bytes())?;
                for event in niri.state.replicate() {
                    writer.write_all(line_of(&event).as_bytes())?;
                }
                // niri reads no more requests on an event stream.
                niri.streams.push(writer);
                return Ok(());
            }
            Ok(Request::KeyboardLayouts) => Ok(Response::KeyboardLayouts(niri.lock().unwrap().layouts())),
            Ok(Request::Version) => Ok(Response::Version(String::from("Tavrin's niri stand-in"))),
            Ok(Request::Action(Action::SwitchLayout { layout })) => niri.lock().unwrap().switch_layout(layout),
            Ok(request) => Err(format!("the stand-in does not serve {request:?}")),
        };
        writer.write_all(line_of(&reply).as_bytes())?;
    }
    Ok(())
}

fn main() {
    let Some(path) = env::args().nth(1) else {
        eprintln!("usage: tavrin-niri-stand-in SOCKET_PATH");
        process::exit(2);
    };
    let _ = fs::remove_file(&path);
    let listener = UnixListener::bind(&path).unwrap_or_else(|error| {
        eprintln!("tavrin-niri-stand-in: cannot listen on {path}: {error}");
        process::exit(1);
    });

    let niri = Arc::new(Mutex::new(Niri::default()));
    niri.lock().unwrap().announce(Event::KeyboardLayoutsChanged {
        keyboard_layouts: KeyboardLayouts {
            names: LAYOUTS.iter().map(|name| name.to_string()).collect(),
            current_idx: 0,
        },
    });

    let accepting = Arc::clone(&niri);
    thread::spawn(move || {
        for stream in listener.incoming().flatten() {
            let niri = Arc::clone(&accepting);
            thread::spawn(move || {
                let _ = serve(niri, stream);
            });
        }
    });
    tell(&format!("listening on {path}"));

    for line in io::stdin().lock().lines().map_while(Result::ok) {
        let index = line.strip_prefix("switch ").and_then(|index| index.trim().parse::<u8>().ok());
        match index {
            Some(idx) => {
                if let Err(error) = niri.lock().unwrap().switch_layout(LayoutSwitchTarget::Index(idx)) {
                    eprintln!("tavrin-niri-stand-in: {error}");
                }
            }
            None => eprintln!("tavrin-niri-stand-in: unknown command {line:?}"),
        }
    }
    let _ = fs::remove_file(&path);
}
