// The page's one-line text field (text, search, number, date…), drawn from
// the theme. Every attribute is passed on.
import { forwardRef, type InputHTMLAttributes } from "react";
import { classNames } from "./classNames";

export const TextField = forwardRef<HTMLInputElement, InputHTMLAttributes<HTMLInputElement>>(
  function TextField({ className, type = "text", ...rest }, ref) {
    return <input ref={ref} type={type} className={classNames("ui-field", className)} {...rest} />;
  },
);
