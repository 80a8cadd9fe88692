// The frame of every dialog of the recipe screen: a title (and subtitle)
// with a close mark, the body and a footer. A click beside it does nothing:
// each dialog closes only through its own buttons.
import { X } from "lucide-react";
import { useId, type ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { rk } from "../../domain/recipes/recipeText";
import { Dialog } from "../ui/Dialog";

interface RecipeModalProps {
  title: string;
  subtitle?: string;
  onClose: () => void;
  footer: ReactNode;
  children: ReactNode;
  wide?: boolean;
}

export function RecipeModal({
  title,
  subtitle,
  onClose,
  footer,
  children,
  wide,
}: RecipeModalProps) {
  const { t } = useLanguage();
  const titleId = useId();
  return (
    <Dialog
      backdropClassName="recipe-modal-backdrop"
      labelledBy={titleId}
      className={wide ? "recipe-modal recipe-modal-wide" : "recipe-modal"}
    >
      <header className="recipe-modal-header">
        <div>
          <h2 id={titleId}>{title}</h2>
          {subtitle && <p>{subtitle}</p>}
        </div>
        <button type="button" aria-label={t(rk("buttons.close"))} onClick={onClose}>
          <X size={18} aria-hidden="true" />
        </button>
      </header>
      <div className="recipe-modal-body">{children}</div>
      <footer className="recipe-modal-footer">{footer}</footer>
    </Dialog>
  );
}
