// The page's one-line text field (text, search, number, date…) and its
// many-line sibling, drawn from the theme. Every attribute is passed on.
import { forwardRef, type InputHTMLAttributes, type TextareaHTMLAttributes } from "react";
import { classNames } from "./classNames";

export const TextField = forwardRef<HTMLInputElement, InputHTMLAttributes<HTMLInputElement>>(
  function TextField({ className, type = "text", ...rest }, ref) {
    return <input ref={ref} type={type} className={classNames("ui-field", className)} {...rest} />;
  },
);

export const TextArea = forwardRef<
  HTMLTextAreaElement,
  TextareaHTMLAttributes<HTMLTextAreaElement>
>(function TextArea({ className, ...rest }, ref) {
  return <textarea ref={ref} className={classNames("ui-field", className)} {...rest} />;
});
