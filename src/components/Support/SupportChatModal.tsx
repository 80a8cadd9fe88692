// The support chat window: an automated greeting and a fixed reply to each
// message. The conversation lives as long as this component (the frame keeps
// it mounted), so it reappears at the next opening. Messages are text
// nodes, never markup.
import { Bot, Send, User, X } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { Dialog } from "../ui/Dialog";
import "./Support.css";

export interface SupportChatModalProps {
  isOpen: boolean;
  onClose: () => void;
}

export interface ChatMessage {
  text: string;
  isUser: boolean;
  timestamp: Date;
}

export const CHAT_GREETING = "Hi I am Quillmar Support Bot, How can I help you?";
export const CHAT_REPLY = "Thank You for Reaching out to us";
/** How long the bot "types" before each reply. */
export const CHAT_REPLY_DELAY_MS = 1000;

const botMessage = (text: string): ChatMessage => ({ text, isUser: false, timestamp: new Date() });

export function SupportChatModal({ isOpen, onClose }: SupportChatModalProps) {
  const [messages, setMessages] = useState<ChatMessage[]>([]);
  const [input, setInput] = useState("");
  const [typing, setTyping] = useState(false);
  const timers = useRef<ReturnType<typeof setTimeout>[]>([]);
  const end = useRef<HTMLDivElement>(null);

  // The greeting comes once, at the first opening.
  useEffect(() => {
    if (isOpen && messages.length === 0) setMessages([botMessage(CHAT_GREETING)]);
  }, [isOpen, messages.length]);

  useEffect(() => {
    end.current?.scrollIntoView?.({ behavior: "smooth" });
  }, [messages, typing]);

  useEffect(() => () => timers.current.forEach(clearTimeout), []);

  if (!isOpen) return null;

  const send = () => {
    const text = input.trim();
    if (text === "") return;
    setMessages((all) => [...all, { text, isUser: true, timestamp: new Date() }]);
    setInput("");
    setTyping(true);
    // Each message gets its own reply; the first reply hides the indicator.
    const timer = setTimeout(() => {
      timers.current = timers.current.filter((t) => t !== timer);
      setMessages((all) => [...all, botMessage(CHAT_REPLY)]);
      setTyping(false);
    }, CHAT_REPLY_DELAY_MS);
    timers.current.push(timer);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key === "Enter" && !event.shiftKey) {
      event.preventDefault();
      send();
    }
  };

  return (
    // A modal window: while it is open the frame's keys stay with it, and
    // Escape closes it wherever the focus is, its message box included.
    <Dialog
      backdropClassName="support-chat__backdrop"
      closeOnBackdrop
      onClose={onClose}
      label="Support Chat"
      className="support-chat"
      boxProps={{ onClick: (event) => event.stopPropagation() }}
      holdFrameKeys
      closeOnEscape
    >
      <header className="support-chat__header">
        <span aria-hidden="true">🦉</span>
        <h2>Support Chat</h2>
        <button type="button" title="Close" aria-label="Close" onClick={onClose}>
          <X size={18} aria-hidden="true" />
        </button>
      </header>
      <div className="support-chat__messages" role="log">
        {messages.map((message, index) => (
          <div
            key={index}
            className={`support-chat__message${message.isUser ? " support-chat__message--user" : ""}`}
          >
            <span className="support-chat__sender">
              {message.isUser ? (
                <User size={14} aria-hidden="true" />
              ) : (
                <Bot size={14} aria-hidden="true" />
              )}
              {message.isUser ? "You" : "Support Bot"}
            </span>
            <p>{message.text}</p>
          </div>
        ))}
        {typing && <p className="support-chat__typing">Bot is typing...</p>}
        <div ref={end} />
      </div>
      <footer className="support-chat__input">
        <textarea
          aria-label="Message"
          placeholder="Type your message here..."
          value={input}
          onChange={(event) => setInput(event.target.value)}
          onKeyDown={onKeyDown}
        />
        <button
          type="button"
          title="Send Message"
          aria-label="Send Message"
          disabled={input.trim() === ""}
          onClick={send}
        >
          <Send size={18} aria-hidden="true" />
        </button>
      </footer>
    </Dialog>
  );
}
