// A button that opens a searchable list of entries: a focused search field
// with a clear mark, a first entry that clears the choice, then the entries
// whose label holds the search text, or the empty text. Choosing closes the
// list; so does a press anywhere outside it.
import { X } from "lucide-react";
import { useCallback, useRef } from "react";
import { useOutsidePress } from "../../hooks/useOutsidePress";
import { labelMatches } from "../../domain/inventoryTransfers/transferRules";

export interface ChoiceEntry<V> {
  value: V;
  label: string;
}

interface ChoiceListProps<V> {
  id?: string;
  shown: string;
  entries: readonly ChoiceEntry<V>[];
  /** The texts a search looks in; the label when not given. */
  matchText?: (entry: ChoiceEntry<V>) => readonly string[];
  clearLabel: string;
  emptyText: string;
  placeholder: string;
  open: boolean;
  setOpen: (open: boolean) => void;
  search: string;
  setSearch: (text: string) => void;
  onChoose: (value: V | null) => void;
  disabled?: boolean;
}

export function ChoiceList<V>(props: ChoiceListProps<V>) {
  const { open, setOpen, search, setSearch, onChoose } = props;
  const ref = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), [setOpen]);
  useOutsidePress(ref, open, close);
  const texts = props.matchText ?? ((entry: ChoiceEntry<V>) => [entry.label]);
  const shown = props.entries.filter((entry) =>
    texts(entry).some((text) => labelMatches(text, search)),
  );
  const choose = (value: V | null) => {
    onChoose(value);
    setOpen(false);
  };
  return (
    <div className="transfer-choice" ref={ref}>
      <button
        id={props.id}
        type="button"
        aria-haspopup="listbox"
        aria-expanded={open}
        disabled={props.disabled}
        onClick={() => setOpen(!open)}
      >
        {props.shown}
      </button>
      {open && (
        <div className="transfer-choice-list">
          <div className="transfer-choice-search">
            <input
              autoFocus
              type="text"
              aria-label={props.placeholder}
              placeholder={props.placeholder}
              value={search}
              onChange={(event) => setSearch(event.target.value)}
            />
            {search !== "" && (
              <button type="button" aria-label="Clear search" onClick={() => setSearch("")}>
                <X size={14} aria-hidden="true" />
              </button>
            )}
          </div>
          <ul role="listbox">
            <li role="option" aria-selected={false} onClick={() => choose(null)}>
              {props.clearLabel}
            </li>
            {shown.map((entry) => (
              <li
                key={entry.label + String(entry.value)}
                role="option"
                aria-selected={false}
                onClick={() => choose(entry.value)}
              >
                {entry.label}
              </li>
            ))}
            {shown.length === 0 && <li className="transfer-choice-empty">{props.emptyText}</li>}
          </ul>
        </div>
      )}
    </div>
  );
}
